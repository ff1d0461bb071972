<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="zh_CN">
<context>
    <name>Account</name>
    <message>
        <source>无法连接到服务器，请检查网络后重试。</source>
        <translation>Não é possível acessar o servidor. Verifique sua rede e tente novamente.</translation>
    </message>
    <message>
        <source>验证码邮件发送失败，请稍后重试。</source>
        <translation>Não foi possível enviar o e-mail de verificação. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>验证码不正确或已过期，请重新获取。</source>
        <translation>O código de verificação está incorreto ou expirou. Solicite um novo.</translation>
    </message>
    <message>
        <source>验证码错误次数过多，请重新获取验证码。</source>
        <translation>Muitos códigos errados. Solicite um novo código de verificação.</translation>
    </message>
    <message>
        <source>请求太频繁，请 %1 秒后再试。</source>
        <translation>Muitas solicitações. Tente novamente em %1 segundos.</translation>
    </message>
    <message>
        <source>请求太频繁，请稍后再试。</source>
        <translation>Muitas solicitações. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录。</source>
        <translation>Seu login expirou. Entre novamente.</translation>
    </message>
    <message>
        <source>服务器返回了无法识别的结果，请稍后重试。</source>
        <translation>O servidor enviou uma resposta que não pôde ser entendida. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>邮箱格式不正确。</source>
        <translation>O endereço de e-mail não é válido.</translation>
    </message>
    <message>
        <source>你在网页上拒绝了这次登录。</source>
        <translation>Você recusou este login na página da web.</translation>
    </message>
    <message>
        <source>登录等待超时（确认码 10 分钟内有效），请重新点「在浏览器中登录」。</source>
        <translation>O login expirou (o código vale por 10 minutos). Clique em “Entrar pelo navegador” novamente.</translation>
    </message>
    <message>
        <source>当前版本不支持浏览器登录。</source>
        <translation>Esta versão não permite entrar pelo navegador.</translation>
    </message>
    <message>
        <source>操作失败（%1）。</source>
        <translation>A operação falhou (%1).</translation>
    </message>
    <message>
        <source>正在上传另一个文件，请稍后再试。</source>
        <translation>Outro arquivo está sendo enviado. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>已取消上传。</source>
        <translation>Envio cancelado.</translation>
    </message>
    <message>
        <source>读取文件失败，无法上传。</source>
        <translation>Não foi possível ler o arquivo, por isso ele não pode ser enviado.</translation>
    </message>
    <message>
        <source>请先登录账号，再使用云空间分享。</source>
        <translation>Entre na sua conta para compartilhar pela nuvem.</translation>
    </message>
    <message>
        <source>云空间需要订阅后使用。</source>
        <translation>O armazenamento na nuvem requer uma assinatura.</translation>
    </message>
    <message>
        <source>云空间订阅已到期，目前只读，不能再上传。</source>
        <translation>Sua assinatura do armazenamento na nuvem expirou; ele está somente leitura e não aceita novos envios.</translation>
    </message>
    <message>
        <source>云空间容量已满，请先删除一些文件。</source>
        <translation>O armazenamento na nuvem está cheio. Exclua alguns arquivos primeiro.</translation>
    </message>
    <message>
        <source>文件太大，超过了单个文件的大小上限。</source>
        <translation>O arquivo é maior que o limite de tamanho para um arquivo.</translation>
    </message>
    <message>
        <source>暂不支持分享这种类型的文件。</source>
        <translation>Ainda não é possível compartilhar arquivos deste tipo.</translation>
    </message>
    <message>
        <source>无法从这个文件生成用于安全检查的截图，请换一个文件再试。</source>
        <translation>Não foi possível gerar as imagens da verificação de segurança a partir deste arquivo. Tente outro arquivo.</translation>
    </message>
    <message>
        <source>这个文件正在复核中，暂时不能删除。</source>
        <translation>Este arquivo está em análise e não pode ser excluído no momento.</translation>
    </message>
    <message>
        <source>有效期需要在未来，且不超过 10 年。</source>
        <translation>A validade deve estar no futuro e no máximo a 10 anos.</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>A senha precisa ter de 4 a 64 caracteres.</translation>
    </message>
    <message>
        <source>这张图片没有通过自动安全检查（或已被举报），无法生成分享链接。如果是误判，请联系 </source>
        <translation>Esta imagem não passou na verificação de segurança automática (ou foi denunciada), então não é possível criar um link de compartilhamento. Se for um engano, entre em contato com </translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Falha na conexão de rede</translation>
    </message>
    <message>
        <source>未登录或登录已过期</source>
        <translation>Não conectado ou login expirado</translation>
    </message>
    <message>
        <source>未订阅云空间</source>
        <translation>Sem assinatura do armazenamento na nuvem</translation>
    </message>
    <message>
        <source>云空间订阅已到期</source>
        <translation>Assinatura do armazenamento expirada</translation>
    </message>
    <message>
        <source>云空间容量已满</source>
        <translation>Armazenamento na nuvem cheio</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>Arquivo grande demais</translation>
    </message>
    <message>
        <source>不支持这种文件类型</source>
        <translation>Tipo de arquivo não suportado</translation>
    </message>
    <message>
        <source>未通过自动安全检查（或已被举报）</source>
        <translation>Não passou na verificação de segurança (ou foi denunciado)</translation>
    </message>
    <message>
        <source>无法生成安全检查截图</source>
        <translation>Não foi possível gerar as imagens de verificação</translation>
    </message>
    <message>
        <source>订阅中</source>
        <translation>Assinado</translation>
    </message>
    <message>
        <source>付款失败</source>
        <translation>Falha no pagamento</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>已到期（只读）</source>
        <translation>Expirado (somente leitura)</translation>
    </message>
    <message>
        <source>已到期</source>
        <translation>Expirado</translation>
    </message>
    <message>
        <source>未订阅</source>
        <translation>Sem assinatura</translation>
    </message>
    <message>
        <source>下次续费：%1</source>
        <translation>Renova em %1</translation>
    </message>
    <message>
        <source>订阅有效</source>
        <translation>Assinatura ativa</translation>
    </message>
    <message>
        <source>容量 %1</source>
        <translation>Espaço %1</translation>
    </message>
    <message>
        <source>平台正在重试扣款，请在「管理订阅」里检查付款方式。</source>
        <translation>A loja está tentando cobrar de novo; confira a forma de pagamento em “Gerenciar assinatura”.</translation>
    </message>
    <message>
        <source>可使用到 %1，之后进入只读期。</source>
        <translation>Disponível até %1, depois somente leitura.</translation>
    </message>
    <message>
        <source>已取消订阅。</source>
        <translation>Assinatura cancelada.</translation>
    </message>
    <message>
        <source>可下载和删除已有内容；重新订阅后恢复上传与同步。</source>
        <translation>Você pode baixar e excluir o conteúdo existente; assine de novo para voltar a enviar e sincronizar.</translation>
    </message>
    <message>
        <source>已超过只读保留期，云端内容将被清理。重新订阅后可再次使用。</source>
        <translation>O período somente leitura acabou e o conteúdo da nuvem será apagado. Assine de novo para usar.</translation>
    </message>
    <message>
        <source>订阅云空间后，可以上传截图和录屏并生成分享链接，设置在多台设备间同步。</source>
        <translation>Com uma assinatura da nuvem você envia capturas e gravações, cria links de compartilhamento e sincroniza ajustes entre dispositivos.</translation>
    </message>
</context>
<context>
    <name>BackgroundGenerator</name>
    <message>
        <source>柔光点</source>
        <translation>Pontos suaves</translation>
    </message>
    <message>
        <source>流光渐变</source>
        <translation>Gradiente fluido</translation>
    </message>
    <message>
        <source>美学流体</source>
        <translation>Fluido estético</translation>
    </message>
    <message>
        <source>网格阵列</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>马卡龙</source>
        <translation>Macaron</translation>
    </message>
    <message>
        <source>星空紫</source>
        <translation>Roxo estrelado</translation>
    </message>
    <message>
        <source>蜜桃</source>
        <translation>Pêssego</translation>
    </message>
    <message>
        <source>海盐</source>
        <translation>Sal marinho</translation>
    </message>
    <message>
        <source>sulvane</source>
        <translation>Sulvane</translation>
    </message>
    <message>
        <source>落日</source>
        <translation>Pôr do sol</translation>
    </message>
    <message>
        <source>晚霞</source>
        <translation>Crepúsculo</translation>
    </message>
    <message>
        <source>薄荷</source>
        <translation>Menta</translation>
    </message>
    <message>
        <source>薰衣草</source>
        <translation>Lavanda</translation>
    </message>
    <message>
        <source>极光</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>珊瑚</source>
        <translation>Coral</translation>
    </message>
    <message>
        <source>紫夜</source>
        <translation>Noite roxa</translation>
    </message>
    <message>
        <source>海洋</source>
        <translation>Oceano</translation>
    </message>
    <message>
        <source>日落</source>
        <translation>Entardecer</translation>
    </message>
    <message>
        <source>森林</source>
        <translation>Floresta</translation>
    </message>
    <message>
        <source>赛博</source>
        <translation>Cyber</translation>
    </message>
    <message>
        <source>夜幕</source>
        <translation>Anoitecer</translation>
    </message>
    <message>
        <source>晨雾</source>
        <translation>Névoa da manhã</translation>
    </message>
    <message>
        <source>复古</source>
        <translation>Retrô</translation>
    </message>
    <message>
        <source>糖果</source>
        <translation>Doce</translation>
    </message>
</context>
<context>
    <name>CursorPreset</name>
    <message>
        <source>基础</source>
        <translation>Básico</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>手型</source>
        <translation>Mão</translation>
    </message>
    <message>
        <source>填充箭头</source>
        <translation>Seta cheia</translation>
    </message>
    <message>
        <source>线性箭头</source>
        <translation>Seta simples</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>好</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>使用</source>
        <translation>Usar</translation>
    </message>
</context>
<context>
    <name>LongCaptureSession</name>
    <message>
        <source>内存不足，长截图已停止。</source>
        <translation>Memória insuficiente: a captura com rolagem foi interrompida.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Exibe a ajuda sobre as opções de linha de comando.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Exibe a ajuda, incluindo as opções específicas do Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Exibe as informações da versão.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Kivrel 快捷键注册失败</source>
        <translation>O Kivrel não conseguiu registrar os atalhos</translation>
    </message>
    <message>
        <source>需要 X11 会话</source>
        <translation>É necessária uma sessão X11</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11（Xorg）会话才能截图。</source>
        <translation>O Kivrel precisa de uma sessão X11 (Xorg) para fazer capturas de tela.</translation>
    </message>
    <message>
        <source>请注销，在登录界面选择 X11（Xorg）会话后重新登录，然后再次截图。</source>
        <translation>Saia da sessão, escolha uma sessão X11 (Xorg) na tela de login, entre novamente e faça a captura outra vez.</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Entendi</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Captura de tela</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Captura com rolagem</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Gravação de tela</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Gravar um guia</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Fixar a área de transferência</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Histórico de capturas</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Editor de imagens</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Reconhecimento de texto</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>Em conflito com “%1”</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Tela inteira</translation>
    </message>
    <message>
        <source>选择区域…</source>
        <translation>Selecionar área…</translation>
    </message>
    <message>
        <source>只记录某个应用：</source>
        <translation>Gravar só um aplicativo:</translation>
    </message>
    <message>
        <source>还没有操作指南</source>
        <translation>Nenhum guia ainda</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (%2 passos)</translation>
    </message>
    <message>
        <source>停止录屏</source>
        <translation>Parar gravação</translation>
    </message>
    <message>
        <source>停止录制指南（%1 步）</source>
        <translation>Parar guia (%1 passos)</translation>
    </message>
    <message>
        <source>指南录制范围</source>
        <translation>Alcance da gravação do guia</translation>
    </message>
    <message>
        <source>关闭所有贴图</source>
        <translation>Fechar todas as imagens fixadas</translation>
    </message>
    <message>
        <source>取消贴图点击穿透</source>
        <translation>Desativar cliques através das imagens fixadas</translation>
    </message>
    <message>
        <source>截图历史…</source>
        <translation>Histórico de capturas…</translation>
    </message>
    <message>
        <source>图片编辑…</source>
        <translation>Editar imagem…</translation>
    </message>
    <message>
        <source>打开录像…</source>
        <translation>Abrir gravação…</translation>
    </message>
    <message>
        <source>最近的指南</source>
        <translation>Guias recentes</translation>
    </message>
    <message>
        <source>设置…</source>
        <translation>Configurações…</translation>
    </message>
    <message>
        <source>账号…</source>
        <translation>Conta…</translation>
    </message>
    <message>
        <source>使用指南…</source>
        <translation>Guia do usuário…</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Enviar feedback…</translation>
    </message>
    <message>
        <source>检查更新…</source>
        <translation>Verificar atualizações…</translation>
    </message>
    <message>
        <source>退出 Kivrel</source>
        <translation>Sair do Kivrel</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Escala</translation>
    </message>
    <message>
        <source>格宽</source>
        <translation>Largura da célula</translation>
    </message>
    <message>
        <source>格高</source>
        <translation>Altura da célula</translation>
    </message>
    <message>
        <source>振幅</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Raio dos cantos</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>画布旋转</source>
        <translation>Rotação da tela de pintura</translation>
    </message>
    <message>
        <source>单元旋转</source>
        <translation>Rotação das células</translation>
    </message>
    <message>
        <source>噪点</source>
        <translation>Granulado</translation>
    </message>
    <message>
        <source>波动</source>
        <translation>Ondulação</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>Cor personalizada</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>点击选择图片，或把图片拖到这里</source>
        <translation>Clique para escolher uma imagem ou arraste uma para cá</translation>
    </message>
    <message>
        <source>支持 PNG / JPG / WebP / BMP / GIF</source>
        <translation>Aceita PNG / JPG / WebP / BMP / GIF</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>Imagem ausente</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 passos</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>以上</source>
        <translation>Anteriores</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Hoje</translation>
    </message>
    <message>
        <source>近三天</source>
        <translation>Últimos 3 dias</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>Últimos 7 dias</translation>
    </message>
    <message>
        <source>已贴图</source>
        <translation>Fixado</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Salvo</translation>
    </message>
    <message>
        <source>已编辑</source>
        <translation>Editado</translation>
    </message>
    <message>
        <source>已分享</source>
        <translation>Compartilhado</translation>
    </message>
    <message>
        <source>未完成</source>
        <translation>Inacabado</translation>
    </message>
    <message>
        <source>已导入</source>
        <translation>Importado</translation>
    </message>
    <message>
        <source>已导出</source>
        <translation>Exportado</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guia</translation>
    </message>
    <message>
        <source>点击移除标签「%1」</source>
        <translation>Clique para remover a etiqueta “%1”</translation>
    </message>
    <message>
        <source>导出 HTML</source>
        <translation>Exportar HTML</translation>
    </message>
    <message>
        <source>HTML 文档 (*.html)</source>
        <translation>Documentos HTML (*.html)</translation>
    </message>
    <message>
        <source>导出 PDF</source>
        <translation>Exportar PDF</translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation>Documentos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>导出 Markdown</source>
        <translation>Exportar Markdown</translation>
    </message>
    <message>
        <source>Markdown 文档 (*.md)</source>
        <translation>Documentos Markdown (*.md)</translation>
    </message>
    <message>
        <source>导出 Word</source>
        <translation>Exportar Word</translation>
    </message>
    <message>
        <source>Word 文档 (*.docx)</source>
        <translation>Documentos Word (*.docx)</translation>
    </message>
    <message>
        <source>导出 PowerPoint</source>
        <translation>Exportar PowerPoint</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿 (*.pptx)</source>
        <translation>Apresentações PowerPoint (*.pptx)</translation>
    </message>
    <message>
        <source>导出 SCORM 课件包</source>
        <translation>Exportar pacote SCORM</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包 (*.zip)</source>
        <translation>Pacotes SCORM 1.2 (*.zip)</translation>
    </message>
    <message>
        <source>导出 JSON</source>
        <translation>Exportar JSON</translation>
    </message>
    <message>
        <source>JSON 文件 (*.json)</source>
        <translation>Arquivos JSON (*.json)</translation>
    </message>
</context>
<context>
    <name>QStyledItemDelegate</name>
    <message>
        <source>（未命名）</source>
        <translation>(Sem título)</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>线宽（悬停滚轮调整）</source>
        <translation>Espessura (role para ajustar)</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Ajustar à janela</translation>
    </message>
    <message>
        <source>原始大小（100%）</source>
        <translation>Tamanho real (100%)</translation>
    </message>
</context>
<context>
    <name>SaveService</name>
    <message>
        <source>写入文件失败：%1</source>
        <translation>Não foi possível gravar o arquivo: %1</translation>
    </message>
    <message>
        <source>没有可保存的图片</source>
        <translation>Nenhuma imagem para salvar</translation>
    </message>
    <message>
        <source>未指定保存目录</source>
        <translation>Nenhuma pasta de destino definida</translation>
    </message>
    <message>
        <source>无法创建目录：%1</source>
        <translation>Não foi possível criar a pasta: %1</translation>
    </message>
</context>
<context>
    <name>StepExport</name>
    <message>
        <source>共 %1 步</source>
        <translation>%1 passos no total</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Dica</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Observação</translation>
    </message>
    <message>
        <source>zh-CN</source>
        <translation>pt-BR</translation>
    </message>
    <message>
        <source>无法生成 PDF 文档</source>
        <translation>Não foi possível criar o documento PDF</translation>
    </message>
    <message>
        <source>无法创建图片目录：%1</source>
        <translation>Não foi possível criar a pasta de imagens: %1</translation>
    </message>
    <message>
        <source>无法写入图片：%1</source>
        <translation>Não foi possível gravar a imagem: %1</translation>
    </message>
</context>
<context>
    <name>StepRecordController</name>
    <message>
        <source>录制指南需要监听全局鼠标点击，当前的桌面会话（Wayland）不允许：请在登录界面选择 X11 会话（如「GNOME on Xorg」），然后重试。</source>
        <translation>Gravar um guia exige captar cliques em toda a área de trabalho, o que esta sessão (Wayland) não permite. Escolha uma sessão X11 na tela de login (como “GNOME on Xorg”) e tente novamente.</translation>
    </message>
    <message>
        <source>无法创建操作指南目录</source>
        <translation>Não é possível criar a pasta do guia</translation>
    </message>
    <message>
        <source>选区 %1×%2</source>
        <translation>Seleção %1×%2</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Tela inteira</translation>
    </message>
    <message>
        <source>无法开始取帧（需要「屏幕录制」权限）</source>
        <translation>Não é possível capturar quadros (é necessária a permissão de “Gravação de tela”)</translation>
    </message>
    <message>
        <source>无法监听鼠标点击</source>
        <translation>Não é possível captar os cliques do mouse</translation>
    </message>
</context>
<context>
    <name>StepTitle</name>
    <message>
        <source>按钮</source>
        <translation>no botão</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>no link</translation>
    </message>
    <message>
        <source>下拉菜单</source>
        <translation>no menu suspenso</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>no menu</translation>
    </message>
    <message>
        <source>菜单项</source>
        <translation>no item de menu</translation>
    </message>
    <message>
        <source>单选按钮</source>
        <translation>no botão de opção</translation>
    </message>
    <message>
        <source>输入框</source>
        <translation>no campo de texto</translation>
    </message>
    <message>
        <source>标签页</source>
        <translation>na aba</translation>
    </message>
    <message>
        <source>列表项</source>
        <translation>no item da lista</translation>
    </message>
    <message>
        <source>按下按键</source>
        <translation>Pressione uma tecla</translation>
    </message>
    <message>
        <source>按下 %1</source>
        <translation>Pressione %1</translation>
    </message>
    <message>
        <source>在 %1 中按下 %2</source>
        <translation>Pressione %2 em %1</translation>
    </message>
    <message>
        <source>双击</source>
        <translation>Clique duas vezes</translation>
    </message>
    <message>
        <source>在 %1 中双击</source>
        <translation>Clique duas vezes em %1</translation>
    </message>
    <message>
        <source>右键点击</source>
        <translation>Clique com o botão direito</translation>
    </message>
    <message>
        <source>在 %1 中右键点击</source>
        <translation>Clique com o botão direito em %1</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Clique</translation>
    </message>
    <message>
        <source>在 %1 中点击</source>
        <translation>Clique em %1</translation>
    </message>
    <message>
        <source>右键点击「%1」</source>
        <translation>Clique com o botão direito em “%1”</translation>
    </message>
    <message>
        <source>右键点击「%1」%2</source>
        <translation>Clique com o botão direito %2 “%1”</translation>
    </message>
    <message>
        <source>双击「%1」</source>
        <translation>Clique duas vezes em “%1”</translation>
    </message>
    <message>
        <source>双击「%1」%2</source>
        <translation>Clique duas vezes %2 “%1”</translation>
    </message>
    <message>
        <source>点击「%1」</source>
        <translation>Clique em “%1”</translation>
    </message>
    <message>
        <source>点击「%1」%2</source>
        <translation>Clique %2 “%1”</translation>
    </message>
    <message>
        <source>如何使用 %1</source>
        <translation>Como usar o %1</translation>
    </message>
    <message>
        <source>操作指南 %1</source>
        <translation>Guia %1</translation>
    </message>
</context>
<context>
    <name>VideoEditWindow</name>
    <message>
        <source>左上</source>
        <translation>Superior esquerdo</translation>
    </message>
    <message>
        <source>上中</source>
        <translation>Superior</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Superior direito</translation>
    </message>
    <message>
        <source>左中</source>
        <translation>Esquerda</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>右中</source>
        <translation>Direita</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Inferior esquerdo</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>Inferior</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Inferior direito</translation>
    </message>
</context>
<context>
    <name>WindowChrome</name>
    <message>
        <source>最小化</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>X11FrameSource</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Permissão de gravação de tela não concedida</translation>
    </message>
    <message>
        <source>无法读取屏幕画面</source>
        <translation>Não é possível ler a imagem da tela</translation>
    </message>
</context>
<context>
    <name>X11GlobalHotkey</name>
    <message>
        <source>按键组合无效</source>
        <translation>Combinação de teclas inválida</translation>
    </message>
    <message>
        <source>不支持的按键</source>
        <translation>Tecla não suportada</translation>
    </message>
    <message>
        <source>该快捷键已被其它应用占用</source>
        <translation>Este atalho já é usado por outro aplicativo</translation>
    </message>
    <message>
        <source>注册失败（错误码 %1）</source>
        <translation>Falha ao registrar o atalho (código de erro %1)</translation>
    </message>
</context>
<context>
    <name>X11InputMonitor</name>
    <message>
        <source>无法连接到 X 显示服务器</source>
        <translation>Não é possível conectar ao servidor gráfico X</translation>
    </message>
    <message>
        <source>X 显示服务器不支持 XInput2，无法监听输入</source>
        <translation>O servidor gráfico X não suporta XInput2; não é possível monitorar a entrada</translation>
    </message>
    <message>
        <source>无法监听输入事件</source>
        <translation>Não é possível monitorar os eventos de entrada</translation>
    </message>
    <message>
        <source>未授予「输入监控」权限</source>
        <translation>A permissão de “Monitoramento de entrada” não foi concedida</translation>
    </message>
</context>
<context>
    <name>X11ScreenCapturer</name>
    <message>
        <source>抓取显示器画面失败</source>
        <translation>Não foi possível capturar a tela</translation>
    </message>
    <message>
        <source>没有可抓取的显示器</source>
        <translation>Nenhuma tela para capturar</translation>
    </message>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Permissão de gravação de tela não concedida</translation>
    </message>
    <message>
        <source>抓取屏幕超时</source>
        <translation>A captura da tela excedeu o tempo limite</translation>
    </message>
</context>
<context>
    <name>X11ScreenRecorder</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Permissão de gravação de tela não concedida</translation>
    </message>
</context>
<context>
    <name>XdgAutoStart</name>
    <message>
        <source>未知错误</source>
        <translation>Erro desconhecido</translation>
    </message>
</context>
<context>
    <name>kivrel::AppController</name>
    <message>
        <source>贴图</source>
        <translation>Fixar</translation>
    </message>
    <message>
        <source>剪贴板里没有可贴的内容</source>
        <translation>A área de transferência não tem nada para fixar</translation>
    </message>
    <message>
        <source>截图失败</source>
        <translation>Falha na captura</translation>
    </message>
    <message>
        <source>屏幕抓取 %1 秒内没有完成，已取消。请再试一次。</source>
        <translation>A captura da tela não terminou em %1 s e foi cancelada. Tente novamente.</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Escolher uma imagem para editar</translation>
    </message>
    <message>
        <source>打开失败</source>
        <translation>Não foi possível abrir</translation>
    </message>
    <message>
        <source>无法读取图片：%1</source>
        <translation>Não é possível ler a imagem: %1</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Histórico de capturas</translation>
    </message>
    <message>
        <source>图像文件已不存在，已从历史中移除这条记录</source>
        <translation>O arquivo de imagem não existe mais; o item foi removido do histórico</translation>
    </message>
    <message>
        <source>更新记录</source>
        <translation>atualizar um item</translation>
    </message>
    <message>
        <source>新截图</source>
        <translation>nova captura</translation>
    </message>
    <message>
        <source>截图没有存进历史记录（%1）。请检查磁盘空间和文件夹 %2 的写入权限。</source>
        <translation>A captura não foi salva no histórico (%1). Verifique o espaço livre em disco e se a pasta %2 permite gravação.</translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件中有损坏的文字，已用替换字符读出全部 %n 条记录；原文件另存为 %1。</source>
        <translation>
            <numerusform>O índice do histórico de capturas tinha texto danificado; ele foi lido com caracteres de substituição e seu %n item foi mantido. O arquivo original foi guardado como %1.</numerusform>
            <numerusform>O índice do histórico de capturas tinha texto danificado; ele foi lido com caracteres de substituição e todos os seus %n itens foram mantidos. O arquivo original foi guardado como %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件已损坏，已移到 %1，并从备份恢复了 %n 条记录。</source>
        <translation>
            <numerusform>O índice do histórico de capturas estava danificado e foi movido para %1; %n item foi restaurado do backup.</numerusform>
            <numerusform>O índice do histórico de capturas estava danificado e foi movido para %1; %n itens foram restaurados do backup.</numerusform>
        </translation>
    </message>
    <message>
        <source>截图历史的索引文件已损坏，已移到 %1；没有可用的备份。</source>
        <translation>O índice do histórico de capturas estava danificado e foi movido para %1; não havia backup utilizável.</translation>
    </message>
    <message numerus="yes">
        <source>另找回了 %n 张截图。</source>
        <translation>
            <numerusform>Mais %n captura foi encontrada e devolvida ao histórico.</numerusform>
            <numerusform>Mais %n capturas foram encontradas e devolvidas ao histórico.</numerusform>
        </translation>
    </message>
    <message>
        <source>该历史记录的图像文件缺失</source>
        <translation>O arquivo de imagem deste item do histórico está ausente</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Falha ao salvar</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Salvar como</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Salvar captura</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg)</source>
        <translation>Imagens (*.png *.jpg)</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Salvo</translation>
    </message>
    <message>
        <source>录屏失败</source>
        <translation>Falha na gravação</translation>
    </message>
    <message>
        <source>录屏权限</source>
        <translation>Permissão de gravação</translation>
    </message>
    <message>
        <source>录像</source>
        <translation>gravação</translation>
    </message>
    <message>
        <source>摄像头不可用</source>
        <translation>Câmera indisponível</translation>
    </message>
    <message>
        <source>没有麦克风权限</source>
        <translation>Sem acesso ao microfone</translation>
    </message>
    <message>
        <source>没有摄像头权限</source>
        <translation>Sem acesso à câmera</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel，然后重新开始录制</source>
        <translation>Permita o Kivrel em Configurações do Sistema › Privacidade e Segurança › Microfone e inicie a gravação novamente</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 摄像头 里允许 Kivrel，然后重新开始录制</source>
        <translation>Permita o Kivrel em Configurações do Sistema › Privacidade e Segurança › Câmera e inicie a gravação novamente</translation>
    </message>
    <message>
        <source>没有获得权限</source>
        <translation>Permissão não concedida</translation>
    </message>
    <message>
        <source>可以在系统设置 › 隐私与安全性 里稍后再开启</source>
        <translation>Você pode ativá-la depois em Configurações do Sistema › Privacidade e Segurança</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Gravar um guia</translation>
    </message>
    <message>
        <source>请先结束当前的截图或录屏。</source>
        <translation>Termine primeiro a captura ou a gravação atual.</translation>
    </message>
    <message>
        <source>操作指南已保存，可在托盘「最近的指南」里打开。</source>
        <translation>Guia salvo. Abra-o em “Guias recentes” no menu da bandeja do sistema.</translation>
    </message>
    <message>
        <source>操作指南没有保存（%1）：%2</source>
        <translation>O guia não foi salvo (%1): %2</translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation>Exportação concluída</translation>
    </message>
    <message>
        <source>无法打开录像</source>
        <translation>Não é possível abrir a gravação</translation>
    </message>
    <message>
        <source>打开录像</source>
        <translation>Abrir gravação</translation>
    </message>
    <message>
        <source>Kivrel 录制 / 视频 (*.kivrel *.mp4 *.mov)</source>
        <translation>Gravação do Kivrel / vídeo (*.kivrel *.mp4 *.mov)</translation>
    </message>
    <message>
        <source>没有这个文件：%1</source>
        <translation>Este arquivo não existe: %1</translation>
    </message>
    <message>
        <source>录像未保存</source>
        <translation>Gravação não salva</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Gravação de tela</translation>
    </message>
    <message>
        <source>这不是一个文件：%1</source>
        <translation>Não é um arquivo: %1</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Guia</translation>
    </message>
    <message>
        <source>无法打开操作指南：%1</source>
        <translation>Não foi possível abrir o guia: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudLinks</name>
    <message>
        <source>分享链接已被下架</source>
        <translation>Link de compartilhamento removido</translation>
    </message>
    <message>
        <source>「%1」未通过自动安全检查，链接已失效。</source>
        <translation>“%1” não passou na verificação automática de segurança; o link não funciona mais.</translation>
    </message>
    <message>
        <source>%1 个文件未通过自动安全检查，链接已失效。</source>
        <translation>%1 arquivos não passaram na verificação automática de segurança; os links não funcionam mais.</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Não foi possível alterar o link</translation>
    </message>
    <message>
        <source>链接已更新</source>
        <translation>Link atualizado</translation>
    </message>
    <message>
        <source> · 已设置密码</source>
        <translation> · com senha</translation>
    </message>
    <message>
        <source> · 无密码</source>
        <translation> · sem senha</translation>
    </message>
    <message>
        <source>操作失败</source>
        <translation>A operação falhou</translation>
    </message>
    <message>
        <source>链接已失效</source>
        <translation>Link desativado</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>Os visitantes não poderão mais abri-lo; o arquivo continua na nuvem</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Não foi possível excluir</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Excluído da nuvem</translation>
    </message>
    <message>
        <source>链接已失效，本机历史记录仍保留</source>
        <translation>O link não funciona mais; o histórico local mantém o registro</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Não foi possível renomear</translation>
    </message>
    <message>
        <source>已重命名</source>
        <translation>Renomeado</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudUploads</name>
    <message>
        <source>分享失败</source>
        <translation>Falha ao compartilhar</translation>
    </message>
    <message>
        <source>正在上传…</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>上传完成</source>
        <translation>Envio concluído</translation>
    </message>
    <message>
        <source>上传失败</source>
        <translation>Falha no envio</translation>
    </message>
    <message>
        <source>Kivrel · 上传完成</source>
        <translation>Kivrel · Envio concluído</translation>
    </message>
    <message>
        <source>Kivrel · 正在上传 %1%</source>
        <translation>Kivrel · Enviando %1%</translation>
    </message>
    <message>
        <source>Kivrel 录屏 %1.%2</source>
        <translation>Gravação do Kivrel %1.%2</translation>
    </message>
    <message>
        <source>%1 个文件上传完成</source>
        <translation>Arquivos enviados: %1</translation>
    </message>
    <message>
        <source>%1 条链接已复制</source>
        <translation>Links copiados: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::FileErrors</name>
    <message>
        <source>写入失败</source>
        <translation>Falha na gravação</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘没有可用空间了</source>
        <translation>O disco está cheio: o disco que contém %1 não tem mais espaço livre</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘至少需要 %2 可用空间</source>
        <translation>O disco está cheio: o disco que contém %1 precisa de pelo menos %2 livres</translation>
    </message>
</context>
<context>
    <name>kivrel::MenuWindow</name>
    <message>
        <source>没有系统托盘时，从这里使用 Kivrel</source>
        <translation>Sem bandeja do sistema: use o Kivrel por esta janela</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordController</name>
    <message>
        <source>录屏不可用：无法加载录制组件</source>
        <translation>A gravação de tela não está disponível: não é possível carregar o componente de gravação</translation>
    </message>
    <message>
        <source>无法创建录制文件夹：%1</source>
        <translation>Não é possível criar a pasta de gravação: %1</translation>
    </message>
    <message>
        <source>摄像头无法录制：%1</source>
        <translation>A câmera não pode gravar: %1</translation>
    </message>
    <message>
        <source>未授予输入监控权限：本次录制不会记录鼠标 / 按键。可在 系统设置 › 隐私与安全性 › 输入监控 里允许 Kivrel 后重新录制。</source>
        <translation>O monitoramento de entrada não é permitido: esta gravação não registrará o mouse nem as teclas. Permita o Kivrel em Configurações do Sistema › Privacidade e Segurança › Monitoramento de Entrada e grave novamente.</translation>
    </message>
    <message>
        <source>录制没有开始：录制组件没有响应</source>
        <translation>A gravação não começou: o componente de gravação não respondeu</translation>
    </message>
    <message>
        <source>未获得麦克风权限：请在 系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel</source>
        <translation>Sem acesso ao microfone: permita o Kivrel em Configurações do Sistema › Privacidade e Segurança › Microfone</translation>
    </message>
    <message>
        <source>录制失败</source>
        <translation>Falha na gravação</translation>
    </message>
    <message>
        <source>片段拼接失败：%1</source>
        <translation>Não foi possível juntar as partes gravadas: %1</translation>
    </message>
    <message>
        <source>保存 GIF</source>
        <translation>Salvar GIF</translation>
    </message>
    <message>
        <source>保存录像</source>
        <translation>Salvar gravação</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>Animação GIF (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>Vídeo MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>Não foi possível gravar: %1</translation>
    </message>
    <message>
        <source>正在合成 GIF…</source>
        <translation>Criando o GIF…</translation>
    </message>
    <message>
        <source>GIF 合成失败：%1</source>
        <translation>Não foi possível criar o GIF: %1</translation>
    </message>
    <message>
        <source>%1 已满，录像没有保存（它仍完好保留）。请另选一个位置。</source>
        <translation>%1 está cheio, por isso a gravação não foi salva (ela continua intacta). Escolha outro local.</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordingRecovery</name>
    <message numerus="yes">
        <source>已找回 %n 段中断的录制（最后一段中断于 %1），可在历史记录中打开。</source>
        <translation>
            <numerusform>%n gravação interrompida em %1 foi recuperada; ela está no histórico.</numerusform>
            <numerusform>%n gravações interrompidas foram recuperadas (a última em %1); elas estão no histórico.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::WatermarkShape</name>
    <message>
        <source>平铺</source>
        <translation>Lado a lado</translation>
    </message>
    <message>
        <source>右下角</source>
        <translation>Inferior direito</translation>
    </message>
    <message>
        <source>左下角</source>
        <translation>Inferior esquerdo</translation>
    </message>
    <message>
        <source>右上角</source>
        <translation>Superior direito</translation>
    </message>
    <message>
        <source>左上角</source>
        <translation>Superior esquerdo</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>Centro superior</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>Centro inferior</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>年月日</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>时分秒</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Ano</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mês</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Dia</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>12时</source>
        <translation>Hora (12 h)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Segundo</translation>
    </message>
    <message>
        <source>上午/下午</source>
        <translation>AM/PM</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::OcrService</name>
    <message>
        <source>找不到 OCR 模型（运行 scripts/fetch_ocr_models.sh 下载到 models/ocr/）</source>
        <translation>Modelos de OCR não encontrados (execute scripts/fetch_ocr_models.sh para baixá-los em models/ocr/)</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>Não foi possível carregar os modelos de OCR: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败</source>
        <translation>Falha ao carregar os modelos de OCR</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::PpOcrEngine</name>
    <message>
        <source>缺少 OCR 模型文件：%1（运行 scripts/fetch_ocr_models.sh）</source>
        <translation>Arquivo de modelo de OCR ausente: %1 (execute scripts/fetch_ocr_models.sh)</translation>
    </message>
    <message>
        <source>无法读取 %1</source>
        <translation>Não é possível ler %1</translation>
    </message>
    <message>
        <source>rec 字典为空：%1</source>
        <translation>O dicionário de reconhecimento está vazio: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>Não foi possível carregar os modelos de OCR: %1</translation>
    </message>
    <message>
        <source>引擎未就绪</source>
        <translation>O mecanismo de reconhecimento de texto não está pronto</translation>
    </message>
    <message>
        <source>图像太小</source>
        <translation>A imagem é pequena demais</translation>
    </message>
    <message>
        <source>无法读取图像</source>
        <translation>Não é possível ler a imagem</translation>
    </message>
    <message>
        <source>det 没有输出</source>
        <translation>A detecção de texto não gerou resultado</translation>
    </message>
    <message>
        <source>det 输出形状异常</source>
        <translation>A saída da detecção de texto tem um formato inesperado</translation>
    </message>
    <message>
        <source>det 输出尺寸小于输入</source>
        <translation>A saída da detecção de texto é menor que a entrada</translation>
    </message>
    <message>
        <source>det 推理失败：%1</source>
        <translation>Falha na detecção de texto: %1</translation>
    </message>
    <message>
        <source>rec 没有输出</source>
        <translation>O reconhecimento de texto não gerou resultado</translation>
    </message>
    <message>
        <source>rec 输出形状异常</source>
        <translation>A saída do reconhecimento de texto tem um formato inesperado</translation>
    </message>
    <message>
        <source>rec 输出为空</source>
        <translation>A saída do reconhecimento de texto está vazia</translation>
    </message>
    <message>
        <source>rec 推理失败：%1</source>
        <translation>Falha no reconhecimento de texto: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::AttributeBar</name>
    <message>
        <source>箭头</source>
        <translation>Seta</translation>
    </message>
    <message>
        <source>楔形</source>
        <translation>Cunha</translation>
    </message>
    <message>
        <source>空心</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Linha</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>Dupla</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>À mão livre</translation>
    </message>
    <message>
        <source>区域</source>
        <translation>Área</translation>
    </message>
    <message>
        <source>智能整行：划过文字自动标记整行（需要文字识别）</source>
        <translation>Linhas automáticas: marcar sobre um texto destaca linhas inteiras (requer o reconhecimento de texto)</translation>
    </message>
    <message>
        <source>智能整行</source>
        <translation>Linhas auto</translation>
    </message>
    <message>
        <source>点击或拖动，擦除碰到的标注</source>
        <translation>Clique ou arraste para apagar as anotações que tocar</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaico</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Desfoque</translation>
    </message>
    <message>
        <source>模糊强度</source>
        <translation>Intensidade do desfoque</translation>
    </message>
    <message>
        <source>马赛克块大小</source>
        <translation>Tamanho do bloco do mosaico</translation>
    </message>
    <message>
        <source>只删主体，保留框内的背景</source>
        <translation>Remover só o objeto e manter o fundo da caixa</translation>
    </message>
    <message>
        <source>整个框都补掉</source>
        <translation>Preencher a caixa inteira</translation>
    </message>
    <message>
        <source>淡</source>
        <translation>Suave</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Médio</translation>
    </message>
    <message>
        <source>深</source>
        <translation>Escuro</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Simples</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Fundo</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Arredondado</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Retângulo</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Elipse</translation>
    </message>
    <message>
        <source>粗细</source>
        <translation>Espessura</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Tamanho da fonte</translation>
    </message>
    <message>
        <source>1 2 3</source>
        <translation>1 2 3</translation>
    </message>
    <message>
        <source>A B C</source>
        <translation>A B C</translation>
    </message>
    <message>
        <source>a b c</source>
        <translation>a b c</translation>
    </message>
    <message>
        <source>一 二 三</source>
        <translation>一 二 三</translation>
    </message>
    <message>
        <source>I II III</source>
        <translation>I II III</translation>
    </message>
    <message>
        <source>i ii iii</source>
        <translation>i ii iii</translation>
    </message>
    <message>
        <source>序号：改了之后，后面的序号自动顺延（没选中序号时 = 下一个要放的序号）</source>
        <translation>Número: ao alterá-lo, os números seguintes acompanham (sem número selecionado, é o próximo a ser colocado)</translation>
    </message>
    <message>
        <source>在画面上滚轮调整放大倍数</source>
        <translation>Role sobre a imagem para alterar o zoom</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>更多颜色</source>
        <translation>Mais cores</translation>
    </message>
    <message>
        <source>当前颜色</source>
        <translation>Cor atual</translation>
    </message>
    <message>
        <source>更多颜色 / 我的颜色</source>
        <translation>Mais cores / Minhas cores</translation>
    </message>
    <message>
        <source>水印文字，点右侧时钟插入时间</source>
        <translation>Texto da marca d&apos;água; clique no relógio para inserir a hora</translation>
    </message>
    <message>
        <source>插入时间</source>
        <translation>Inserir hora</translation>
    </message>
    <message>
        <source>水印排布方式</source>
        <translation>Disposição da marca d&apos;água</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>水印文字</source>
        <translation>Texto da marca d&apos;água</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BackgroundPanel</name>
    <message>
        <source>背景</source>
        <translation>Fundo</translation>
    </message>
    <message>
        <source>这个比例会让画布超出可以输出的大小（每边最多 65535 像素），没有应用。</source>
        <translation>Esta proporção deixaria a tela de pintura maior do que é possível exportar (no máximo 65.535 pixels por lado), por isso não foi aplicada.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <source>不使用背景</source>
        <translation>Sem fundo</translation>
    </message>
    <message>
        <source>纯色</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>Degradê</translation>
    </message>
    <message>
        <source>生成的渐变背景</source>
        <translation>Um fundo em gradiente gerado</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <source>使用照片作背景</source>
        <translation>Usar uma foto como fundo</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Desfoque</translation>
    </message>
    <message>
        <source>模糊当前图片作背景</source>
        <translation>Usar a própria imagem, desfocada, como fundo</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Proporção</translation>
    </message>
    <message>
        <source>重置全部</source>
        <translation>Redefinir tudo</translation>
    </message>
    <message>
        <source>未使用背景。下方的内边距 / 圆角 / 阴影仍可调整。</source>
        <translation>Sem fundo. A margem, os cantos e a sombra abaixo ainda podem ser ajustados.</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>风格</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>配色</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>图片主色</source>
        <translation>Cores da imagem</translation>
    </message>
    <message>
        <source>随机配色</source>
        <translation>Paleta aleatória</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parâmetros</translation>
    </message>
    <message>
        <source>种子  %1</source>
        <translation>Semente  %1</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>Aleatório</translation>
    </message>
    <message>
        <source>照片</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>上传照片</source>
        <translation>Enviar foto</translation>
    </message>
    <message>
        <source>已选择照片 · 点击更换</source>
        <translation>Foto escolhida · clique para trocar</translation>
    </message>
    <message>
        <source>模糊程度</source>
        <translation>Intensidade do desfoque</translation>
    </message>
    <message>
        <source>轻度</source>
        <translation>Leve</translation>
    </message>
    <message>
        <source>深度</source>
        <translation>Forte</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Aparência</translation>
    </message>
    <message>
        <source>内边距</source>
        <translation>Margem interna</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Cantos</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Posição</translation>
    </message>
    <message>
        <source>选择背景照片</source>
        <translation>Escolher uma foto de fundo</translation>
    </message>
    <message>
        <source>选择模糊背景图片</source>
        <translation>Escolher uma imagem para desfocar</translation>
    </message>
    <message>
        <source>无背景</source>
        <translation>Sem fundo</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <source>边距</source>
        <translation>Margem</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>Mais opções</translation>
    </message>
    <message>
        <source>自己</source>
        <translation>Ela mesma</translation>
    </message>
    <message>
        <source>用这张图自己（模糊后）当背景</source>
        <translation>Usar esta própria imagem (desfocada) como fundo</translation>
    </message>
    <message>
        <source>系统壁纸</source>
        <translation>Papel de parede</translation>
    </message>
    <message>
        <source>把当前桌面壁纸作为背景</source>
        <translation>Usar o papel de parede atual da área de trabalho como fundo</translation>
    </message>
    <message>
        <source>我的照片</source>
        <translation>Minha foto</translation>
    </message>
    <message>
        <source>点击更换照片</source>
        <translation>Clique para trocar a foto</translation>
    </message>
    <message>
        <source>选择一张自己的照片作为背景</source>
        <translation>Escolha uma foto sua como fundo</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>L</translation>
    </message>
    <message>
        <source>高</source>
        <translation>A</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Imagens (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BusyCard</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copiar link</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>Definir senha</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::CaptureOverlay</name>
    <message>
        <source>此功能尚未开放</source>
        <translation>Ainda não disponível nesta versão</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>Esta versão não inclui o reconhecimento de texto</translation>
    </message>
    <message>
        <source>%1 收在这里，点箭头展开，还可自行配置</source>
        <translation>%1 estão guardados aqui: clique na seta para expandir ou configure a barra como quiser</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>请先框选要拼接的区域</source>
        <translation>Selecione primeiro a área a juntar</translation>
    </message>
    <message>
        <source>选区太小，长截图需要一块足够大的区域</source>
        <translation>A seleção é pequena demais: uma captura com rolagem precisa de uma área maior</translation>
    </message>
    <message>
        <source>没有拼出内容：滚动页面后再试</source>
        <translation>Nada foi juntado: role a página e tente novamente</translation>
    </message>
    <message>
        <source>请先拖拽选定识别区域</source>
        <translation>Arraste primeiro para selecionar a área a reconhecer</translation>
    </message>
    <message>
        <source>正在识别...</source>
        <translation>Reconhecendo...</translation>
    </message>
    <message>
        <source>文字识别失败，请重试</source>
        <translation>Falha no reconhecimento de texto. Tente novamente</translation>
    </message>
    <message>
        <source>未识别到文字，请重试</source>
        <translation>Nenhum texto reconhecido. Tente novamente</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Texto selecionado copiado</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>Todo o texto copiado</translation>
    </message>
    <message>
        <source>Shift 切换 · C 复制</source>
        <translation>Shift modo · C copia</translation>
    </message>
    <message>
        <source>文字太长，只保留前 %1 个字符</source>
        <translation>Texto longo demais: só os primeiros %1 caracteres foram mantidos</translation>
    </message>
    <message>
        <source>Shift + 拖拽</source>
        <translation>Shift + arrastar</translation>
    </message>
    <message>
        <source>滚轮</source>
        <translation>Roda do mouse</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Arrastar</translation>
    </message>
    <message>
        <source>Shift + 滚轮</source>
        <translation>Shift + roda do mouse</translation>
    </message>
    <message>
        <source>调整粗细</source>
        <translation>Alterar espessura</translation>
    </message>
    <message>
        <source>保持正方形</source>
        <translation>Manter quadrado</translation>
    </message>
    <message>
        <source>保持正圆</source>
        <translation>Manter círculo</translation>
    </message>
    <message>
        <source>起点到光标画直线</source>
        <translation>Linha reta do início até o cursor</translation>
    </message>
    <message>
        <source>框选范围，整块高亮</source>
        <translation>Destacar a caixa inteira</translation>
    </message>
    <message>
        <source>点击 / 拖动</source>
        <translation>Clicar / arrastar</translation>
    </message>
    <message>
        <source>擦除碰到的标注</source>
        <translation>Apagar as anotações tocadas</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Clique</translation>
    </message>
    <message>
        <source>添加序号</source>
        <translation>Adicionar número</translation>
    </message>
    <message>
        <source>给选中的序号输入文字</source>
        <translation>Digitar o texto do número selecionado</translation>
    </message>
    <message>
        <source>调整字号</source>
        <translation>Alterar o tamanho da fonte</translation>
    </message>
    <message>
        <source>框选要打码的区域</source>
        <translation>Enquadrar a área a ocultar</translation>
    </message>
    <message>
        <source>调整马赛克 / 模糊强度</source>
        <translation>Alterar a intensidade do mosaico / desfoque</translation>
    </message>
    <message>
        <source>框选</source>
        <translation>Enquadrar</translation>
    </message>
    <message>
        <source>用周围背景覆盖遮住内容</source>
        <translation>Cobrir o conteúdo com o fundo ao redor</translation>
    </message>
    <message>
        <source>框选高亮区域，周围压暗</source>
        <translation>Enquadrar a área a destacar; o resto fica escurecido</translation>
    </message>
    <message>
        <source>正方形 / 正圆</source>
        <translation>Quadrado / círculo</translation>
    </message>
    <message>
        <source>输入文字</source>
        <translation>Digitar texto</translation>
    </message>
    <message>
        <source>在属性栏输入后立即出现水印</source>
        <translation>A marca d&apos;água aparece enquanto você digita na barra de propriedades</translation>
    </message>
    <message>
        <source>点击时间块</source>
        <translation>Clicar em um bloco de hora</translation>
    </message>
    <message>
        <source>插入当前时间（退格整块删除）</source>
        <translation>Inserir a hora atual (Backspace apaga o bloco inteiro)</translation>
    </message>
    <message>
        <source>调整透明度</source>
        <translation>Alterar opacidade</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>Alterar tamanho</translation>
    </message>
    <message>
        <source>框选要放大的区域</source>
        <translation>Enquadrar a área a ampliar</translation>
    </message>
    <message>
        <source>调整放大倍数</source>
        <translation>Alterar a ampliação</translation>
    </message>
    <message>
        <source>添加文字</source>
        <translation>Adicionar texto</translation>
    </message>
    <message>
        <source>取消截图</source>
        <translation>Cancelar a captura</translation>
    </message>
    <message>
        <source>快速复制</source>
        <translation>Cópia rápida</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Selecionar a tela inteira</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Copiar seleção</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Salvar captura</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fixar</translation>
    </message>
    <message>
        <source>上一个历史截图</source>
        <translation>Captura anterior do histórico</translation>
    </message>
    <message>
        <source>下一个历史截图</source>
        <translation>Próxima captura do histórico</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Gravação rápida</translation>
    </message>
    <message>
        <source>光标 / 点击 / 按键录进画面，录完弹出保存框</source>
        <translation>Cursor, cliques e teclas são gravados no vídeo; ao terminar, abre-se a caixa de salvar</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>Gravar GIF</translation>
    </message>
    <message>
        <source>同上，录完自动转成动图</source>
        <translation>Igual ao anterior, convertido em GIF animado no final</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Gravar e editar</translation>
    </message>
    <message>
        <source>光标 / 按键不烧录进画面，录完进编辑页加特效</source>
        <translation>Cursor e teclas ficam separados; adicione efeitos no editor depois</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Tela cheia</translation>
    </message>
    <message>
        <source>调整录制范围</source>
        <translation>Ajustar a área gravada</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Parar gravação</translation>
    </message>
    <message>
        <source>取消录屏</source>
        <translation>Cancelar gravação</translation>
    </message>
    <message>
        <source>拖拽文字</source>
        <translation>Arrastar sobre o texto</translation>
    </message>
    <message>
        <source>像文本一样选中（可跨行）</source>
        <translation>Selecionar como texto (várias linhas)</translation>
    </message>
    <message>
        <source>点击文字</source>
        <translation>Clicar no texto</translation>
    </message>
    <message>
        <source>选中整行（Ctrl / Shift 多选）</source>
        <translation>Selecionar a linha inteira (Ctrl / Shift para mais)</translation>
    </message>
    <message>
        <source>复制所选文字（没选 = 全部）</source>
        <translation>Copiar o texto selecionado (nada selecionado = tudo)</translation>
    </message>
    <message>
        <source>关闭文字识别</source>
        <translation>Fechar o reconhecimento de texto</translation>
    </message>
    <message>
        <source>滚动页面开始拼接</source>
        <translation>Role a página para começar a juntar</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorAlphaBar</name>
    <message>
        <source>透明度</source>
        <translation>Opacidade</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorBoard</name>
    <message>
        <source>十六进制颜色值（例如 F93442）</source>
        <translation>Valor hexadecimal da cor (por exemplo, F93442)</translation>
    </message>
    <message>
        <source>色板</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Redefinir</translation>
    </message>
    <message>
        <source>恢复成默认的 10 个预设色（自己加的、删掉的、排过序的都还原）</source>
        <translation>Restaurar as 10 cores predefinidas (desfaz cores adicionadas, removidas ou reordenadas)</translation>
    </message>
    <message>
        <source>色板是空的：点 ＋ 加入当前颜色，或点「重置」恢复默认。按住色块拖动可以调整顺序</source>
        <translation>A paleta está vazia: clique em + para adicionar a cor atual ou em “Redefinir” para restaurar as predefinidas. Arraste uma cor para reordená-la</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorChipRow</name>
    <message>
        <source>把当前颜色加进色板</source>
        <translation>Adicionar a cor atual à paleta</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorPreview</name>
    <message>
        <source>左：原来的颜色&#x3000;右：现在的颜色</source>
        <translation>Esquerda: cor original   Direita: cor nova</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditCanvas</name>
    <message>
        <source>裁切区域无效</source>
        <translation>A área de corte não é válida</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Cortada</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>Esta versão não inclui o reconhecimento de texto</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditHomeWindow</name>
    <message>
        <source>图片编辑</source>
        <translation>Editor de imagens</translation>
    </message>
    <message>
        <source>选一张图片开始：加背景、裁剪、拼接、标注，一次完成。</source>
        <translation>Escolha uma imagem para começar: adicione um fundo, corte, junte e anote, tudo no mesmo lugar.</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Escolher imagem</translation>
    </message>
    <message>
        <source>从剪贴板打开</source>
        <translation>Abrir da área de transferência</translation>
    </message>
    <message>
        <source>最近的截图</source>
        <translation>Capturas recentes</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>Ver tudo</translation>
    </message>
    <message>
        <source>还没有截图历史。截一张图，它就会出现在这里。</source>
        <translation>Ainda não há histórico de capturas. Faça uma captura de tela e ela aparecerá aqui.</translation>
    </message>
    <message>
        <source>查看全部（%1）</source>
        <translation>Ver tudo (%1)</translation>
    </message>
    <message>
        <source>%1（图像缺失）</source>
        <translation>%1 (imagem ausente)</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Escolher uma imagem para editar</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>Não é possível abrir %1: %2</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>Não há imagem na área de transferência</translation>
    </message>
    <message>
        <source>删除这条历史</source>
        <translation>Excluir este item</translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="vanished">Excluir</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Excluir do histórico</translation>
    </message>
    <message>
        <source>删除这张截图吗？此操作无法撤销。</source>
        <translation type="vanished">Excluir esta captura? Esta ação não pode ser desfeita.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditWindow</name>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Fundo</translation>
    </message>
    <message>
        <source>拼接</source>
        <translation>Juntar</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Editor de imagens</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Mostrar barra lateral</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fixar</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Ocultar barra lateral</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Mesclar</translation>
    </message>
    <message>
        <source>留在拼接</source>
        <translation>Continuar em Juntar</translation>
    </message>
    <message>
        <source>先合并成一张图片</source>
        <translation>Mesclar em uma imagem primeiro</translation>
    </message>
    <message>
        <source>裁剪和旋转要先把拼接的图片合并成一张图片，图片之间的空隙会变成透明。合并后就不能再单独调整每张图的位置和大小了。</source>
        <translation>Para cortar e girar, as imagens juntadas precisam primeiro ser mescladas em uma só; os espaços entre elas ficam transparentes. Depois da mesclagem, cada imagem não pode mais ser movida ou redimensionada separadamente.</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Mover</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Diminuir zoom</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Aumentar zoom</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Ajustar à janela</translation>
    </message>
    <message>
        <source>标注数据已损坏，只打开了图片</source>
        <translation>As anotações estão danificadas; só a imagem foi aberta</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>Importar imagens</translation>
    </message>
    <message>
        <source>没有可以输出的图片</source>
        <translation>Não há imagem para exportar</translation>
    </message>
    <message>
        <source>图片太大，无法输出：请缩小拼接的图片或裁剪后再试</source>
        <translation>A imagem é grande demais para exportar: reduza as imagens juntadas ou corte-as e tente novamente</translation>
    </message>
    <message>
        <source>图片渲染失败，没有输出</source>
        <translation>Não foi possível renderizar a imagem; nada foi exportado</translation>
    </message>
    <message>
        <source>自由</source>
        <translation>Livre</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Anotar</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Ferramentas</translation>
    </message>
    <message>
        <source>选择一个工具后，在这里调整它的样式。</source>
        <translation>Escolha uma ferramenta para ajustar o estilo dela aqui.</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Proporção</translation>
    </message>
    <message>
        <source>旋转与翻转</source>
        <translation>Girar e espelhar</translation>
    </message>
    <message>
        <source>向左旋转 90°</source>
        <translation>Girar 90° para a esquerda</translation>
    </message>
    <message>
        <source>旋转图片</source>
        <translation>Girar imagem</translation>
    </message>
    <message>
        <source>旋转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>Girar mescla primeiro o fundo e as anotações na imagem; depois eles não podem mais ser editados. Continuar?</translation>
    </message>
    <message>
        <source>水平翻转</source>
        <translation>Espelhar horizontalmente</translation>
    </message>
    <message>
        <source>镜像翻转</source>
        <translation>Imagem espelhada</translation>
    </message>
    <message>
        <source>翻转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>Espelhar mescla primeiro o fundo e as anotações na imagem; depois eles não podem mais ser editados. Continuar?</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Escolher captura</translation>
    </message>
    <message>
        <source>已插入 %1 张</source>
        <translation>Imagens inseridas: %1</translation>
    </message>
    <message>
        <source>自动吸附</source>
        <translation>Encaixe automático</translation>
    </message>
    <message>
        <source>拼合</source>
        <translation>Mesclar</translation>
    </message>
    <message>
        <source>拖入图片或点上面的按钮添加；拖动图片移动位置，拖四角缩放，点右上角 × 删除。</source>
        <translation>Solte imagens aqui ou use os botões acima; arraste uma imagem para movê-la, arraste os cantos para redimensioná-la e clique no × do canto superior direito para removê-la.</translation>
    </message>
    <message>
        <source>图片可以随时回到这里继续调整位置和大小，标注不会跟着动。裁剪和旋转前要先点「拼合」合成一张图片，空隙会变成透明。</source>
        <translation>Você pode voltar aqui a qualquer momento para mover e redimensionar as imagens; as anotações não se movem com elas. Antes de cortar ou girar, clique em “Mesclar” para obter uma só imagem; os espaços ficam transparentes.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EyedropperButton</name>
    <message>
        <source>取色：点一下，再点画面上任意位置吸取颜色（Esc 取消）</source>
        <translation>Conta-gotas: clique aqui e depois em qualquer ponto da tela para pegar a cor (Esc cancela)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::FeedbackDialog</name>
    <message>
        <source>发送反馈</source>
        <translation>Enviar feedback</translation>
    </message>
    <message>
        <source>告诉我们哪里不对，或者你想要什么。留下邮箱的话，我们会直接回复你。</source>
        <translation>Conte o que deu errado ou o que você gostaria. Se deixar seu e-mail, responderemos diretamente.</translation>
    </message>
    <message>
        <source>出了问题</source>
        <translation>Algo deu errado</translation>
    </message>
    <message>
        <source>功能建议</source>
        <translation>Sugestão</translation>
    </message>
    <message>
        <source>其它咨询</source>
        <translation>Outra dúvida</translation>
    </message>
    <message>
        <source>发生了什么？你期望的是什么？复现步骤越具体越好。</source>
        <translation>O que aconteceu? O que você esperava? Quanto mais precisos os passos para reproduzir, melhor.</translation>
    </message>
    <message>
        <source>联系邮箱（可选，用于回复你）</source>
        <translation>E-mail de contato (opcional, para responder)</translation>
    </message>
    <message>
        <source>添加截图…</source>
        <translation>Adicionar capturas…</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图</source>
        <translation>Colar imagem da área de transferência</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Escolher capturas</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</source>
        <translation>Imagens (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</translation>
    </message>
    <message>
        <source>附带环境信息</source>
        <translation>Incluir informações do ambiente</translation>
    </message>
    <message>
        <source>附带最近的运行日志（最多 500 KB）</source>
        <translation>Incluir o registro recente (até 500 KB)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>最多添加 %1 张截图。</source>
        <translation>Você pode adicionar no máximo %1 capturas.</translation>
    </message>
    <message>
        <source>这张图读不出来：%1</source>
        <translation>Não foi possível ler esta imagem: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片。</source>
        <translation>Não há imagem na área de transferência.</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>发送中…</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>请多写几个字，让我们知道发生了什么。</source>
        <translation>Escreva um pouco mais para sabermos o que aconteceu.</translation>
    </message>
    <message>
        <source>邮箱格式不对（可以留空）。</source>
        <translation>O e-mail não é válido (pode deixar em branco).</translation>
    </message>
    <message>
        <source>反馈服务暂时不可用。</source>
        <translation>O serviço de feedback não está disponível no momento.</translation>
    </message>
    <message>
        <source>网络出错了，内容还在，可以再试一次。</source>
        <translation>Erro de rede. Seu texto ainda está aqui; tente de novo.</translation>
    </message>
    <message>
        <source>最近发得有点频繁，请稍后再试（内容还在）。</source>
        <translation>Você enviou vários recentemente. Tente mais tarde (seu texto ainda está aqui).</translation>
    </message>
    <message>
        <source>发送失败（%1），内容还在，可以再试一次，或发邮件到 %2。</source>
        <translation>Falha ao enviar (%1). Seu texto ainda está aqui; tente de novo ou escreva para %2.</translation>
    </message>
    <message>
        <source>已收到，谢谢！反馈编号 %1。</source>
        <translation>Recebido, obrigado! Número do feedback %1.</translation>
    </message>
    <message>
        <source>
有 %1 个附件没传上去，文字内容已完整收到。</source>
        <translation>
%1 anexo(s) não foram enviados; seu texto chegou completo.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Concluir</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryUploadsCard</name>
    <message>
        <source>分享记录 · %1</source>
        <translation>Links compartilhados · %1</translation>
    </message>
    <message>
        <source>收起更早的记录</source>
        <translation>Ocultar links anteriores</translation>
    </message>
    <message>
        <source>显示更早的 %1 条</source>
        <translation>Mostrar mais %1</translation>
    </message>
    <message>
        <source>已封禁</source>
        <translation>Bloqueado</translation>
    </message>
    <message>
        <source>复核中</source>
        <translation>Em análise</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Excluído da nuvem</translation>
    </message>
    <message>
        <source>已作废</source>
        <translation>Revogado</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>Expirado</translation>
    </message>
    <message>
        <source>有效</source>
        <translation>Ativo</translation>
    </message>
    <message>
        <source>点击复制链接</source>
        <translation>Clique para copiar o link</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Sem validade</translation>
    </message>
    <message>
        <source>%1 过期</source>
        <translation>expirou %1</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>expira %1</translation>
    </message>
    <message>
        <source>有密码</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>被举报</source>
        <translation>Denunciado</translation>
    </message>
    <message>
        <source>重命名云端文件…</source>
        <translation>Renomear arquivo na nuvem…</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copiar link</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>Mais</translation>
    </message>
    <message>
        <source>已复制 ✓</source>
        <translation>Copiado ✓</translation>
    </message>
    <message>
        <source>重命名云端文件</source>
        <translation>Renomear arquivo na nuvem</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>Nome do arquivo</translation>
    </message>
    <message>
        <source>链接设置…</source>
        <translation>Configurações do link…</translation>
    </message>
    <message>
        <source>作废链接…</source>
        <translation>Revogar link…</translation>
    </message>
    <message>
        <source>作废链接</source>
        <translation>Revogar link</translation>
    </message>
    <message>
        <source>作废这条链接？访客将无法再打开，云端文件仍保留。</source>
        <translation>Revogar este link? Os visitantes não poderão mais abri-lo; o arquivo continua na nuvem.</translation>
    </message>
    <message>
        <source>作废</source>
        <translation>Revogar</translation>
    </message>
    <message>
        <source>从云端删除…</source>
        <translation>Excluir da nuvem…</translation>
    </message>
    <message>
        <source>从云端删除</source>
        <translation>Excluir da nuvem</translation>
    </message>
    <message>
        <source>从云端删除这个文件？链接会立即失效，本机历史记录仍保留。</source>
        <translation>Excluir este arquivo da nuvem? O link para de funcionar na hora; o item do histórico neste computador é mantido.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Remover item</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryWindow</name>
    <message>
        <source>截图历史</source>
        <translation>Histórico de capturas</translation>
    </message>
    <message>
        <source>显示侧栏</source>
        <translation>Mostrar barra lateral</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Tudo</translation>
    </message>
    <message>
        <source>缩略图大小</source>
        <translation>Tamanho das miniaturas</translation>
    </message>
    <message>
        <source>排列方式</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>最新在前</source>
        <translation>Mais recentes primeiro</translation>
    </message>
    <message>
        <source>搜索：文字、#标签、app:应用</source>
        <translation>Pesquisar: texto, #etiqueta, app:nome</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>等高行</source>
        <translation>Linhas</translation>
    </message>
    <message>
        <source>列表</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>最早在前</source>
        <translation>Mais antigos primeiro</translation>
    </message>
    <message>
        <source>占用 %1</source>
        <translation>Em uso: %1</translation>
    </message>
    <message>
        <source>不到 1 MB</source>
        <translation>menos de 1 MB</translation>
    </message>
    <message>
        <source>文字索引 %1 / %2</source>
        <translation>Texto indexado %1 / %2</translation>
    </message>
    <message>
        <source>还没有历史记录。截图、录屏或录制指南之后，它们会出现在这里。
也可以把图片拖进来导入。</source>
        <translation>Ainda não há histórico. Capturas, gravações e guias aparecem aqui assim que você os fizer.
Você também pode soltar imagens aqui para importá-las.</translation>
    </message>
    <message>
        <source>没有符合条件的记录。</source>
        <translation>Nenhum resultado.</translation>
    </message>
    <message>
        <source>%1 张</source>
        <translation>Itens: %1</translation>
    </message>
    <message>
        <source>%1 / %2 张</source>
        <translation>Itens: %1 / %2</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Excluir do histórico</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Salvar como</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>Não foi possível gravar: %1</translation>
    </message>
    <message>
        <source>收起侧栏</source>
        <translation>Ocultar barra lateral</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Favorito</translation>
    </message>
    <message>
        <source>已上传</source>
        <translation>Enviados</translation>
    </message>
    <message>
        <source>未上传</source>
        <translation>Não enviados</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Captura de tela</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guia</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Hoje</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>Últimos 7 dias</translation>
    </message>
    <message>
        <source>近 30 天</source>
        <translation>Últimos 30 dias</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Etiquetas</translation>
    </message>
    <message>
        <source>重命名标签…</source>
        <translation>Renomear etiqueta…</translation>
    </message>
    <message>
        <source>重命名标签</source>
        <translation>Renomear etiqueta</translation>
    </message>
    <message>
        <source>把标签「%1」改名为（改成已有的标签名 = 合并）：</source>
        <translation>Renomear a etiqueta “%1” para (um nome de etiqueta existente junta as duas):</translation>
    </message>
    <message>
        <source>删除标签</source>
        <translation>Remover etiqueta</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>从所有截图上移除标签「%1」吗？

截图本身不会被删除。</source>
        <translation>Remover a etiqueta “%1” de todos os itens?

Os itens em si não serão excluídos.</translation>
    </message>
    <message>
        <source>昨天</source>
        <translation>Ontem</translation>
    </message>
    <message>
        <source>%1 · %2 张</source>
        <translation>%1 · itens: %2</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>加标签</source>
        <translation>Etiquetar</translation>
    </message>
    <message>
        <source>分享</source>
        <translation>Compartilhar</translation>
    </message>
    <message>
        <source>取消选择</source>
        <translation>Limpar seleção</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Adicionar etiqueta</translation>
    </message>
    <message>
        <source>给选中的 %1 张截图添加标签：</source>
        <translation>Etiqueta para os %1 itens selecionados:</translation>
    </message>
    <message>
        <source>已选 %1 项</source>
        <translation>Selecionados: %1</translation>
    </message>
    <message>
        <source>取消收藏</source>
        <translation>Remover dos favoritos</translation>
    </message>
    <message>
        <source>返回网格（Esc）</source>
        <translation>Voltar à grade (Esc)</translation>
    </message>
    <message>
        <source>下载（另存为…）</source>
        <translation>Baixar (Salvar como…)</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>上一张（←）</source>
        <translation>Anterior (←)</translation>
    </message>
    <message>
        <source>下一张（→）</source>
        <translation>Próxima (→)</translation>
    </message>
    <message>
        <source>信息面板</source>
        <translation>Painel de informações</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Arrastar</translation>
    </message>
    <message>
        <source>按住拖到其它应用或文件管理器里</source>
        <translation>Arraste para outro aplicativo ou para o gerenciador de arquivos</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fixar</translation>
    </message>
    <message>
        <source>分享…</source>
        <translation>Compartilhar…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copiar imagem</translation>
    </message>
    <message>
        <source>上传到云并复制链接</source>
        <translation>Enviar para a nuvem e copiar o link</translation>
    </message>
    <message>
        <source>添加备注（可用于搜索）</source>
        <translation>Adicionar uma nota (pesquisável)</translation>
    </message>
    <message>
        <source>＋ 添加标签</source>
        <translation>+ Adicionar etiqueta</translation>
    </message>
    <message>
        <source>基本信息</source>
        <translation>Detalhes</translation>
    </message>
    <message>
        <source>图中文字</source>
        <translation>Texto na imagem</translation>
    </message>
    <message>
        <source>复制文字</source>
        <translation>Copiar texto</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>Nenhum texto reconhecido</translation>
    </message>
    <message>
        <source>识别失败</source>
        <translation>Falha no reconhecimento</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>在视频编辑页中打开</source>
        <translation>Abrir no editor de vídeo</translation>
    </message>
    <message>
        <source>在指南编辑页中打开</source>
        <translation>Abrir no editor de guias</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Salvar como…</translation>
    </message>
    <message>
        <source>操作指南和录制工程会一并删除，无法恢复；你自己保存的视频 / GIF 文件不会被删除。</source>
        <translation type="vanished">Guias e projetos de gravação são excluídos junto e não podem ser recuperados; os arquivos de vídeo / GIF que você mesmo salvou não são excluídos.</translation>
    </message>
    <message>
        <source>只删除历史记录和缩略图，视频 / GIF 文件本身不会被删除。</source>
        <translation type="vanished">Só os itens do histórico e as miniaturas são excluídos; os arquivos de vídeo / GIF são mantidos.</translation>
    </message>
    <message>
        <source>原图和缩略图会一并删除，无法恢复。</source>
        <translation type="vanished">As imagens originais e as miniaturas são excluídas junto e não podem ser recuperadas.</translation>
    </message>
    <message>
        <source>确定删除这条截图历史吗？</source>
        <translation type="vanished">Excluir este item do histórico?</translation>
    </message>
    <message>
        <source>确定删除选中的 %1 条截图历史吗？</source>
        <translation type="vanished">Excluir os %1 itens selecionados do histórico?</translation>
    </message>
    <message>
        <source>上传到云并复制链接（内容没变就直接复制已有链接）</source>
        <translation>Enviar para a nuvem e copiar o link (uma imagem sem alterações copia o link existente)</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Passos</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 passos</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Duração</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Janela</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Falhou</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>%1 个字符</source>
        <translation>%1 caracteres</translation>
    </message>
    <message>
        <source>正在识别…</source>
        <translation>Reconhecendo…</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>Imagem ausente</translation>
    </message>
    <message>
        <source>%1：图片太大（%2 × %3 像素）</source>
        <translation>%1: imagem grande demais (%2 × %3 pixels)</translation>
    </message>
    <message>
        <source>%1：图片不完整，文件可能被截断</source>
        <translation>%1: imagem incompleta, o arquivo pode estar truncado</translation>
    </message>
    <message>
        <source>没有导入的图片</source>
        <translation>Imagens não importadas</translation>
    </message>
    <message>
        <source>在文件夹中显示</source>
        <translation>Mostrar na pasta</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Desfazer</translation>
    </message>
    <message numerus="yes">
        <source>已将 %n 条记录移到废纸篓</source>
        <translation>
            <numerusform>%n item movido para a lixeira</numerusform>
            <numerusform>%n itens movidos para a lixeira</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HotkeyEdit</name>
    <message>
        <source>请按下新的快捷键…</source>
        <translation>Pressione o novo atalho…</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Não definido</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ImageFiles</name>
    <message>
        <source>文件不存在</source>
        <translation>o arquivo não existe</translation>
    </message>
    <message>
        <source>不是图片文件</source>
        <translation>não é um arquivo de imagem</translation>
    </message>
    <message>
        <source>图片太大，无法编辑</source>
        <translation>a imagem é grande demais para editar</translation>
    </message>
    <message>
        <source>无法读取图片，文件可能已损坏</source>
        <translation>não é possível ler a imagem; o arquivo pode estar danificado</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</source>
        <translation>Imagens (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</translation>
    </message>
    <message>
        <source>有 %1 个文件不是可以编辑的图片，已跳过</source>
        <translation>%1 arquivo(s) que não são imagens editáveis foram ignorados</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::LongCaptureToolbar</name>
    <message>
        <source>保存</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fixar</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::MediaPreview</name>
    <message>
        <source>播放</source>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>视频文件缺失</source>
        <translation>O arquivo de vídeo está ausente</translation>
    </message>
    <message>
        <source>无法读取这个视频</source>
        <translation>Não é possível ler este vídeo</translation>
    </message>
    <message>
        <source>GIF 文件缺失</source>
        <translation>O arquivo GIF está ausente</translation>
    </message>
    <message>
        <source>无法读取这个 GIF</source>
        <translation>Não é possível ler este GIF</translation>
    </message>
    <message>
        <source>操作指南缺失或已损坏</source>
        <translation>O guia está ausente ou danificado</translation>
    </message>
    <message>
        <source>（未命名）</source>
        <translation>(Sem título)</translation>
    </message>
    <message>
        <source>这份操作指南里还没有可见的步骤</source>
        <translation>Este guia ainda não tem passos visíveis</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::OcrPanel</name>
    <message>
        <source>文字识别</source>
        <translation>Reconhecimento de texto</translation>
    </message>
    <message>
        <source>关闭文字识别（Esc）</source>
        <translation>Fechar o reconhecimento de texto (Esc)</translation>
    </message>
    <message>
        <source>%1 行</source>
        <translation>Linhas: %1</translation>
    </message>
    <message>
        <source>复制所选（%1 行）</source>
        <translation>Copiar linhas selecionadas (%1)</translation>
    </message>
    <message>
        <source>复制全部</source>
        <translation>Copiar tudo</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::PinWindow</name>
    <message>
        <source>关闭</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>打开标注工具…</source>
        <translation>Abrir nas ferramentas de anotação…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copiar imagem</translation>
    </message>
    <message>
        <source>上传到云</source>
        <translation>Enviar para a nuvem</translation>
    </message>
    <message>
        <source>提取文字</source>
        <translation>Extrair texto</translation>
    </message>
    <message>
        <source>复制所选文字</source>
        <translation>Copiar texto selecionado</translation>
    </message>
    <message>
        <source>退出文字选择</source>
        <translation>Sair da seleção de texto</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Salvar como…</translation>
    </message>
    <message>
        <source>解除锁定</source>
        <translation>Desbloquear</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Cantos arredondados</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Borda</translation>
    </message>
    <message>
        <source>点击穿透</source>
        <translation>Cliques passam</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>Reconhecendo o texto…</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>Falha no reconhecimento de texto</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>Nenhum texto reconhecido</translation>
    </message>
    <message>
        <source>拖动选取文字 · %1 复制 · Esc 退出</source>
        <translation>Arraste para selecionar texto · %1 para copiar · Esc para sair</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Texto selecionado copiado</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>Todo o texto copiado</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordPanel</name>
    <message>
        <source>摄像头</source>
        <translation>Câmera</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microfone</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>Áudio do sistema</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Efeito de clique</translation>
    </message>
    <message>
        <source>按键效果</source>
        <translation>Teclas na tela</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Gravar e editar</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>Gravar GIF</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Gravação rápida</translation>
    </message>
    <message>
        <source>无摄像头</source>
        <translation>Sem câmera</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>Nenhuma câmera encontrada</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordToolbar</name>
    <message>
        <source>结束录制并保存？</source>
        <translation>Parar a gravação e salvar?</translation>
    </message>
    <message>
        <source>终止</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>丢弃当前录制内容，重新开始？</source>
        <translation>Descartar esta gravação e recomeçar?</translation>
    </message>
    <message>
        <source>重新开始</source>
        <translation>Recomeçar</translation>
    </message>
    <message>
        <source>删除本次录制？无法恢复。</source>
        <translation>Excluir a gravação? É definitivo.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Iniciar gravação</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Rápida</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>静音麦克风</source>
        <translation>Silenciar microfone</translation>
    </message>
    <message>
        <source>本次录制没有麦克风</source>
        <translation>Esta gravação não tem microfone</translation>
    </message>
    <message>
        <source>打开麦克风</source>
        <translation>Ativar microfone</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>Áudio do sistema</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>Recolher</translation>
    </message>
    <message>
        <source>展开</source>
        <translation>Expandir</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Retomar</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::SettingsWindow</name>
    <message>
        <source>官网</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>帮助与常见问题</source>
        <translation>Ajuda e perguntas frequentes</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Política de privacidade</translation>
    </message>
    <message>
        <source>服务条款</source>
        <translation>Termos de serviço</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>Não é possível abrir a página</translation>
    </message>
    <message>
        <source>已复制 %1</source>
        <translation>%1 copiado</translation>
    </message>
    <message>
        <source>反馈邮箱</source>
        <translation>E-mail de suporte</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Enviar feedback…</translation>
    </message>
    <message>
        <source>意见与问题</source>
        <translation>Comentários e problemas</translation>
    </message>
    <message>
        <source>写下问题或建议，可附截图；留邮箱我们会回复</source>
        <translation>Descreva um problema ou uma ideia (capturas são bem-vindas); deixe seu e-mail e responderemos</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Verificar atualizações</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>Atualização de software</translation>
    </message>
    <message>
        <source>当前版本 v%1</source>
        <translation>Versão atual v%1</translation>
    </message>
    <message>
        <source>自动检查更新</source>
        <translation>Verificar atualizações automaticamente</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>显示像素放大镜</source>
        <translation>Mostrar a lupa de pixels</translation>
    </message>
    <message>
        <source>显示取色面板</source>
        <translation>Mostrar o painel de cores</translation>
    </message>
    <message>
        <source>Shift 切换格式，C 复制。</source>
        <translation>Shift alterna o formato, C copia.</translation>
    </message>
    <message>
        <source>取色格式</source>
        <translation>Formato de cor</translation>
    </message>
    <message>
        <source>自动识别窗口</source>
        <translation>Detectar janelas automaticamente</translation>
    </message>
    <message>
        <source>悬停即框住窗口，点一下采纳。</source>
        <translation>Passe o mouse para enquadrar uma janela e clique para escolhê-la.</translation>
    </message>
    <message>
        <source>去授权</source>
        <translation>Ativar</translation>
    </message>
    <message>
        <source>识别窗口里的按钮 / 输入框</source>
        <translation>Detectar botões / campos dentro das janelas</translation>
    </message>
    <message>
        <source>需要打开桌面的辅助功能（AT-SPI）。</source>
        <translation>Requer a acessibilidade da área de trabalho (AT-SPI) ativada.</translation>
    </message>
    <message>
        <source>截图中包含鼠标指针</source>
        <translation>Incluir o ponteiro do mouse nas capturas</translation>
    </message>
    <message>
        <source>显示操作提示</source>
        <translation>Mostrar dicas</translation>
    </message>
    <message>
        <source>工具条显示文字</source>
        <translation>Mostrar rótulos na barra de ferramentas</translation>
    </message>
    <message>
        <source>记录截图历史</source>
        <translation>Manter um histórico de capturas</translation>
    </message>
    <message>
        <source>截图时按 , 和 . 翻看。</source>
        <translation>Pressione , e . durante a captura para voltar.</translation>
    </message>
    <message>
        <source>记录截图所在网页的网址</source>
        <translation>Registrar o endereço da página da web capturada</translation>
    </message>
    <message>
        <source>需要辅助功能（AT-SPI）；支持 Chromium 和 Firefox。</source>
        <translation>Requer acessibilidade (AT-SPI); funciona com Chromium e Firefox.</translation>
    </message>
    <message>
        <source>给截图历史建立文字索引</source>
        <translation>Indexar o texto do histórico de capturas</translation>
    </message>
    <message>
        <source>识别历史截图里的文字，支持搜索。</source>
        <translation>Reconhece o texto das capturas anteriores para que você possa pesquisá-lo.</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 dias</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 dias</translation>
    </message>
    <message>
        <source>1 年</source>
        <translation>1 ano</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Para sempre</translation>
    </message>
    <message>
        <source>历史保留时间</source>
        <translation>Manter o histórico por</translation>
    </message>
    <message>
        <source>收藏和带标签的不清理。</source>
        <translation>Favoritos e capturas com etiquetas nunca são removidos.</translation>
    </message>
    <message>
        <source>不限制</source>
        <translation>Sem limite</translation>
    </message>
    <message>
        <source>历史容量上限</source>
        <translation>Tamanho máximo do histórico</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Captura de tela</translation>
    </message>
    <message>
        <source>智能识别</source>
        <translation>Detecção inteligente</translation>
    </message>
    <message>
        <source>放大镜与取色</source>
        <translation>Lupa e conta-gotas</translation>
    </message>
    <message>
        <source>截图与历史</source>
        <translation>Capturas e histórico</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Barra de ferramentas</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>Gravação de tela</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后需重启。</source>
        <translation>Necessária para capturas e gravações; reinicie depois de conceder.</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>requer uma sessão X11</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Acessibilidade</translation>
    </message>
    <message>
        <source>识别窗口内的按钮（可选）。</source>
        <translation>Reconhece botões dentro das janelas (opcional).</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>requer o serviço de acessibilidade da área de trabalho (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Monitoramento de entrada</translation>
    </message>
    <message>
        <source>录屏时记录鼠标和按键（可选）。</source>
        <translation>Registra o mouse e as teclas durante a gravação (opcional).</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microfone</translation>
    </message>
    <message>
        <source>录入麦克风声音（可选）。</source>
        <translation>Grava o microfone (opcional).</translation>
    </message>
    <message>
        <source>需要可用的录音设备</source>
        <translation>requer um dispositivo de gravação de áudio funcionando</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Câmera</translation>
    </message>
    <message>
        <source>画中画摄像头（可选）。</source>
        <translation>Câmera em picture-in-picture (opcional).</translation>
    </message>
    <message>
        <source>需要能读写 /dev/video* 设备（video 组）</source>
        <translation>requer acesso de leitura e gravação a /dev/video* (grupo video)</translation>
    </message>
    <message>
        <source>一键开启全部</source>
        <translation>Ativar tudo</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Permissões do sistema</translation>
    </message>
    <message>
        <source>已授权</source>
        <translation>Concedida</translation>
    </message>
    <message>
        <source>未授权</source>
        <translation>Não concedida</translation>
    </message>
    <message>
        <source>未授权：%1</source>
        <translation>Não concedida: %1</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Ativar</translation>
    </message>
    <message>
        <source>已全部授权</source>
        <translation>Todas concedidas</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Ano</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mês</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Dia</translation>
    </message>
    <message>
        <source>星期</source>
        <translation>Dia da semana</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Segundo</translation>
    </message>
    <message>
        <source>上午 / 下午</source>
        <translation>AM / PM</translation>
    </message>
    <message>
        <source>窗口标题</source>
        <translation>Título da janela</translation>
    </message>
    <message>
        <source>应用名</source>
        <translation>Nome do aplicativo</translation>
    </message>
    <message>
        <source>随机字符</source>
        <translation>Caracteres aleatórios</translation>
    </message>
    <message>
        <source>自增序号</source>
        <translation>Contador</translation>
    </message>
    <message>
        <source>未指定：每次保存时询问位置</source>
        <translation>Não definido: perguntar onde a cada vez que salvar</translation>
    </message>
    <message>
        <source>选择…</source>
        <translation>Escolher…</translation>
    </message>
    <message>
        <source>保存位置</source>
        <translation>Local para salvar</translation>
    </message>
    <message>
        <source>选择保存目录</source>
        <translation>Escolher uma pasta para salvar</translation>
    </message>
    <message>
        <source>直接保存到上面的位置</source>
        <translation>Salvar direto na pasta acima</translation>
    </message>
    <message>
        <source>需先指定文件夹；关闭后每次询问位置。</source>
        <translation>Requer uma pasta; desativado, o local é perguntado a cada vez.</translation>
    </message>
    <message>
        <source>插入变量</source>
        <translation>Inserir variável</translation>
    </message>
    <message>
        <source>文件名格式</source>
        <translation>Formato do nome do arquivo</translation>
    </message>
    <message>
        <source>点「插入变量」添加。</source>
        <translation>Adicione partes com “Inserir variável”.</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Visualização</translation>
    </message>
    <message>
        <source>文件名使用 UTC 时间</source>
        <translation>Usar o horário UTC nos nomes de arquivo</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图文件名加 @2x</source>
        <translation>Adicionar @2x aos nomes das capturas HiDPI (2×)</translation>
    </message>
    <message>
        <source>图片格式</source>
        <translation>Formato de imagem</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图缩放到 1x</source>
        <translation>Reduzir as capturas HiDPI (2×) para 1x</translation>
    </message>
    <message>
        <source>给截图加 1px 边框</source>
        <translation>Adicionar uma borda de 1 px às capturas</translation>
    </message>
    <message>
        <source>仅图像</source>
        <translation>Só imagem</translation>
    </message>
    <message>
        <source>图像 + 文件</source>
        <translation>Imagem + arquivo</translation>
    </message>
    <message>
        <source>仅文件</source>
        <translation>Só arquivo</translation>
    </message>
    <message>
        <source>复制到剪贴板的形式</source>
        <translation>O que a cópia coloca na área de transferência</translation>
    </message>
    <message>
        <source>带文件适合粘贴到聊天 / 文件管理器。</source>
        <translation>Com um arquivo, dá para colar em chats e no gerenciador de arquivos.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>文件命名</source>
        <translation>Nomes de arquivo</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Saída</translation>
    </message>
    <message>
        <source>请填写完整路径（以 / 或 ~ 开头）。</source>
        <translation>Digite um caminho completo (começando com / ou ~).</translation>
    </message>
    <message>
        <source>这个文件夹不存在。</source>
        <translation>Esta pasta não existe.</translation>
    </message>
    <message>
        <source>无法写入这个文件夹。</source>
        <translation>Não é possível gravar nesta pasta.</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Outros</translation>
    </message>
    <message>
        <source>示例窗口</source>
        <translation>Janela de exemplo</translation>
    </message>
    <message>
        <source>示例应用</source>
        <translation>Aplicativo de exemplo</translation>
    </message>
    <message>
        <source>框选区域并标注。</source>
        <translation>Selecionar uma área e anotá-la.</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Captura com rolagem</translation>
    </message>
    <message>
        <source>框选后自动滚动拼接。</source>
        <translation>Selecionar uma área, depois rolar e juntar automaticamente.</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Gravação</translation>
    </message>
    <message>
        <source>开始 / 停止录屏。</source>
        <translation>Iniciar / parar uma gravação de tela.</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Gravar um guia</translation>
    </message>
    <message>
        <source>开始 / 结束录制指南。</source>
        <translation>Iniciar / terminar a gravação de um guia passo a passo.</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Fixar a área de transferência</translation>
    </message>
    <message>
        <source>贴剪贴板里的图片。</source>
        <translation>Fixar a imagem da área de transferência.</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Histórico de capturas</translation>
    </message>
    <message>
        <source>打开截图历史。</source>
        <translation>Abrir o histórico de capturas.</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Editor de imagens</translation>
    </message>
    <message>
        <source>打开图片编辑。</source>
        <translation>Abrir o editor de imagens.</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Reconhecimento de texto</translation>
    </message>
    <message>
        <source>框选后自动识别文字。</source>
        <translation>Selecionar uma área e reconhecer o texto dela.</translation>
    </message>
    <message>
        <source>停止录屏（可选）</source>
        <translation>Parar gravação (opcional)</translation>
    </message>
    <message>
        <source>可选，通常再按「录屏」键即可停止。</source>
        <translation>Opcional: pressionar de novo o atalho de gravação normalmente a interrompe.</translation>
    </message>
    <message>
        <source>登录时自动启动</source>
        <translation>Iniciar ao fazer login</translation>
    </message>
    <message>
        <source>登录后在托盘运行。</source>
        <translation>Fica na bandeja do sistema depois que você faz login.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Seguir o sistema</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Escuro</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Aparência</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>向上滚 = 变大</source>
        <translation>Rolar para cima = aumentar</translation>
    </message>
    <message>
        <source>向下滚 = 变大</source>
        <translation>Rolar para baixo = aumentar</translation>
    </message>
    <message>
        <source>滚轮缩放方向</source>
        <translation>Direção do zoom com a roda</translation>
    </message>
    <message>
        <source>缩放、调粗细 / 字号都按这个方向</source>
        <translation>Zoom, espessura e tamanho da fonte seguem esta direção</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Permissões</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Inicialização</translation>
    </message>
    <message>
        <source>外观与语言</source>
        <translation>Aparência e idioma</translation>
    </message>
    <message>
        <source>设置失败：%1</source>
        <translation>Não foi possível alterar: %1</translation>
    </message>
    <message>
        <source>贴图初始透明度</source>
        <translation>Opacidade inicial das imagens fixadas</translation>
    </message>
    <message>
        <source>Ctrl + 滚轮可随时调整。</source>
        <translation>Ctrl + roda do mouse ajusta a qualquer momento.</translation>
    </message>
    <message>
        <source>新贴图默认点击穿透</source>
        <translation>Novas imagens fixadas deixam os cliques passarem</translation>
    </message>
    <message>
        <source>可在托盘图标里取消穿透。</source>
        <translation>Desative pelo ícone na bandeja do sistema.</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fixar</translation>
    </message>
    <message>
        <source>录制系统声音</source>
        <translation>Gravar o áudio do sistema</translation>
    </message>
    <message>
        <source>录屏面板里的默认值。</source>
        <translation>Padrão do painel de gravação.</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Efeito de clique</translation>
    </message>
    <message>
        <source>点击处显示涟漪。</source>
        <translation>Mostra uma onda onde você clica.</translation>
    </message>
    <message>
        <source>按键提示</source>
        <translation>Teclas na tela</translation>
    </message>
    <message>
        <source>显示按下的键。</source>
        <translation>Mostra as teclas que você pressiona.</translation>
    </message>
    <message>
        <source>麦克风和摄像头在录屏面板里按需开启，首次使用时才会请求权限。</source>
        <translation>Ative o microfone e a câmera no painel de gravação quando precisar; o acesso é pedido no primeiro uso.</translation>
    </message>
    <message>
        <source>默认开关</source>
        <translation>Padrões</translation>
    </message>
    <message>
        <source>录完自动打开编辑页</source>
        <translation>Abrir o editor ao terminar a gravação</translation>
    </message>
    <message>
        <source>在点击处标出红圈</source>
        <translation>Marcar os cliques com um círculo vermelho</translation>
    </message>
    <message>
        <source>每一步自动加一个标记，可在编辑页修改。</source>
        <translation>Cada passo recebe um marcador automaticamente; altere-o no editor.</translation>
    </message>
    <message>
        <source>按键触发</source>
        <translation>Tecla de acionamento</translation>
    </message>
    <message>
        <source>按下这个键时也记一步；清空则只记点击。</source>
        <translation>Pressionar esta tecla também registra um passo; deixe vazio para registrar só os cliques.</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guias</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Selecionar a tela inteira</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Copiar seleção</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Salvar captura</translation>
    </message>
    <message>
        <source>上一个历史</source>
        <translation>Anterior no histórico</translation>
    </message>
    <message>
        <source>下一个历史</source>
        <translation>Próxima no histórico</translation>
    </message>
    <message>
        <source>截图界面里 Ctrl 与 Super 通用。</source>
        <translation>Na tela de captura, Ctrl e Super funcionam igual.</translation>
    </message>
    <message>
        <source>恢复默认快捷键</source>
        <translation>Restaurar atalhos padrão</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Atalhos</translation>
    </message>
    <message>
        <source>全局快捷键</source>
        <translation>Atalhos globais</translation>
    </message>
    <message>
        <source>截图界面快捷键</source>
        <translation>Atalhos da tela de captura</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>Em conflito com “%1”</translation>
    </message>
    <message>
        <source>登录 Kivrel 账号</source>
        <translation type="vanished">Entre na sua conta Kivrel</translation>
    </message>
    <message>
        <source>登录后可把截图和录屏分享到云端。</source>
        <translation type="vanished">Entre para compartilhar capturas e gravações pela nuvem.</translation>
    </message>
    <message>
        <source>登录</source>
        <translation type="vanished">Entrar</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Conta</translation>
    </message>
    <message>
        <source>Kivrel 设置</source>
        <translation>Configurações do Kivrel</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>Não conectado</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>Nenhuma câmera encontrada</translation>
    </message>
    <message>
        <source>登录账号</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>登录后可以使用云空间，把截图和录屏分享出去。</source>
        <translation>Entre para usar a nuvem e compartilhar capturas e gravações.</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copiar link</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>在浏览器中登录</source>
        <translation>Entrar pelo navegador</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>重新获取账号和云空间状态</source>
        <translation>Buscar de novo o estado da conta e da nuvem</translation>
    </message>
    <message>
        <source>账号网页</source>
        <translation>Página da conta</translation>
    </message>
    <message>
        <source>在网页上管理账号资料和云空间订阅</source>
        <translation>Gerencie perfil e assinatura da nuvem na web</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>没有可用的系统钥匙环，这次登录只在本次运行中有效，下次启动需要重新登录。</source>
        <translation>Nenhum chaveiro do sistema disponível: este login vale só enquanto o Kivrel estiver aberto; na próxima vez será preciso entrar de novo.</translation>
    </message>
    <message>
        <source>云空间</source>
        <translation>Nuvem</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 dia</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 dias</translation>
    </message>
    <message>
        <source>分享链接有效期</source>
        <translation>Validade dos links</translation>
    </message>
    <message>
        <source>新分享链接多久后失效。</source>
        <translation>Por quanto tempo os novos links de compartilhamento valem.</translation>
    </message>
    <message>
        <source>在浏览器里完成登录。确认码：%1</source>
        <translation>Conclua o login no navegador. Código: %1</translation>
    </message>
    <message>
        <source>登录后可以使用云空间</source>
        <translation>Entre para usar a nuvem</translation>
    </message>
    <message>
        <source>刷新中…</source>
        <translation>Atualizando…</translation>
    </message>
    <message>
        <source>已刷新</source>
        <translation>Atualizado</translation>
    </message>
    <message>
        <source>删除账号</source>
        <translation>Excluir conta</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ShareSettingsDialog</name>
    <message>
        <source>链接设置</source>
        <translation>Configurações do link</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Validade</translation>
    </message>
    <message>
        <source>当前：%1</source>
        <translation>Atual: %1</translation>
    </message>
    <message>
        <source>不变</source>
        <translation>Manter</translation>
    </message>
    <message>
        <source>保持当前有效期不变</source>
        <translation>Manter a validade atual</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 dia</translation>
    </message>
    <message>
        <source>1 天后到期</source>
        <translation>Expira em 1 dia</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 dias</translation>
    </message>
    <message>
        <source>7 天后到期</source>
        <translation>Expira em 7 dias</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 dias</translation>
    </message>
    <message>
        <source>30 天后到期</source>
        <translation>Expira em 30 dias</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 dias</translation>
    </message>
    <message>
        <source>90 天后到期</source>
        <translation>Expira em 90 dias</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>永不过期</source>
        <translation>Nunca expira</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>指定到期日期</source>
        <translation>Escolher data de expiração</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>访问密码</source>
        <translation>Senha de acesso</translation>
    </message>
    <message>
        <source>当前：已设置</source>
        <translation>Atual: definida</translation>
    </message>
    <message>
        <source>当前：未设置</source>
        <translation>Atual: nenhuma</translation>
    </message>
    <message>
        <source>输入新密码以修改</source>
        <translation>Digite uma nova senha para alterá-la</translation>
    </message>
    <message>
        <source>设置访问密码</source>
        <translation>Definir senha de acesso</translation>
    </message>
    <message>
        <source>显示 / 隐藏密码</source>
        <translation>Mostrar / ocultar senha</translation>
    </message>
    <message>
        <source>留空则保持原密码；输入新密码即可修改</source>
        <translation>Deixe vazio para manter a senha; digite outra para alterá-la</translation>
    </message>
    <message>
        <source>可选 · 4–64 个字符，访客需输入密码才能查看</source>
        <translation>Opcional · 4–64 caracteres; os visitantes precisam digitá-la para ver</translation>
    </message>
    <message>
        <source>移除密码（任何人都能打开链接）</source>
        <translation>Remover a senha (qualquer pessoa pode abrir o link)</translation>
    </message>
    <message>
        <source>让链接立即失效</source>
        <translation>Desativar o link agora</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>Os visitantes não poderão mais abri-lo; o arquivo continua na nuvem</translation>
    </message>
    <message>
        <source>立即失效</source>
        <translation>Desativar já</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>expira %1</translation>
    </message>
    <message>
        <source>已于 %1 过期</source>
        <translation>Expirou em %1</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>A senha precisa ter de 4 a 64 caracteres.</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>让这条分享链接立即失效？已发出去的链接将无法再打开。</source>
        <translation>Desativar este link de compartilhamento agora? Os links já enviados não abrirão mais.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepEditorWindow</name>
    <message>
        <source>收起步骤列表</source>
        <translation>Ocultar a lista de etapas</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Etapas</translation>
    </message>
    <message>
        <source>撤销步骤操作</source>
        <translation>Desfazer alteração de etapa</translation>
    </message>
    <message>
        <source>重做步骤操作</source>
        <translation>Refazer alteração de etapa</translation>
    </message>
    <message>
        <source>添加步骤</source>
        <translation>Adicionar etapa</translation>
    </message>
    <message>
        <source>显示步骤列表</source>
        <translation>Mostrar a lista de etapas</translation>
    </message>
    <message>
        <source>文档标题</source>
        <translation>Título do documento</translation>
    </message>
    <message>
        <source>撤销标注</source>
        <translation>Desfazer anotação</translation>
    </message>
    <message>
        <source>重做标注</source>
        <translation>Refazer anotação</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>这是一个文字步骤：在下面填写标题和说明即可。</source>
        <translation>Esta é uma etapa de texto: basta preencher o título e a descrição abaixo.</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Diminuir zoom</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Aumentar zoom</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Ajustar à janela</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Anotar</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Recortar</translation>
    </message>
    <message>
        <source>重置点击标记</source>
        <translation>Redefinir marca de clique</translation>
    </message>
    <message>
        <source>打码应用到所有步骤</source>
        <translation>Aplicar desfoque a todas as etapas</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容，再点这里：其它步骤的同一位置也会被打码。</source>
        <translation>Primeiro marque com “Mosaico” o que deve ser ocultado na etapa atual e depois clique aqui: o mesmo lugar será desfocado em todas as outras etapas.</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Ferramentas</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>标题与说明</source>
        <translation>Título e descrição</translation>
    </message>
    <message>
        <source>收起标题与说明</source>
        <translation>Recolher título e descrição</translation>
    </message>
    <message>
        <source>步骤标题，例如：点击「保存」按钮</source>
        <translation>Título da etapa, por ex. Clique no botão “Salvar”</translation>
    </message>
    <message>
        <source>添加说明（可选）：这一步为什么这样做、要注意什么……</source>
        <translation>Adicione uma descrição (opcional): por que esta etapa é feita, o que observar…</translation>
    </message>
    <message>
        <source>展开标题与说明</source>
        <translation>Expandir título e descrição</translation>
    </message>
    <message>
        <source>块标题（留空显示「提示 / 警告 / 备注」）</source>
        <translation>Título do bloco (vazio: “Dica / Aviso / Nota”)</translation>
    </message>
    <message>
        <source>块内容：补充说明（可选）</source>
        <translation>Conteúdo do bloco: mais detalhes (opcional)</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Guia</translation>
    </message>
    <message>
        <source>操作指南 - %1</source>
        <translation>Guia - %1</translation>
    </message>
    <message>
        <source>找不到这一步的截图文件。</source>
        <translation>O arquivo de captura desta etapa não foi encontrado.</translation>
    </message>
    <message>
        <source>还没有步骤。点左侧的「＋」添加。</source>
        <translation>Ainda não há etapas. Clique em “+” à esquerda para adicionar uma.</translation>
    </message>
    <message>
        <source>操作指南没有保存：%1</source>
        <translation>O guia não foi salvo: %1</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 etapas</translation>
    </message>
    <message>
        <source>第一步不能是子步骤</source>
        <translation>A primeira etapa não pode ser uma subetapa</translation>
    </message>
    <message>
        <source>操作指南没有保存</source>
        <translation>Guia não salvo</translation>
    </message>
    <message>
        <source>无法写入 doc.json：%1
再关闭一次将放弃未保存的修改。</source>
        <translation>Não foi possível gravar doc.json: %1
Fechar de novo descarta as alterações não salvas.</translation>
    </message>
    <message>
        <source>在下方填写内容</source>
        <translation>Preencha o conteúdo abaixo</translation>
    </message>
    <message>
        <source>在下方填写标题和说明</source>
        <translation>Preencha o título e a descrição abaixo</translation>
    </message>
    <message>
        <source>已隐藏 · 导出时跳过</source>
        <translation>Oculta · ignorada ao exportar</translation>
    </message>
    <message>
        <source>文字步骤</source>
        <translation>Passo de texto</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Dica</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图片</source>
        <translation>Colar imagem da área de transferência</translation>
    </message>
    <message>
        <source>选择图片文件…</source>
        <translation>Escolher arquivo de imagem…</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>撤销输入</source>
        <translation>Desfazer digitação</translation>
    </message>
    <message>
        <source>重做输入</source>
        <translation>Refazer digitação</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Inserir link</translation>
    </message>
    <message>
        <source>链接地址（只支持 http / https）</source>
        <translation>Endereço do link (somente http / https)</translation>
    </message>
    <message>
        <source>链接只支持 http 或 https 地址</source>
        <translation>Os links devem ser endereços http ou https</translation>
    </message>
    <message>
        <source>已删除一个步骤（Ctrl+Z / 撤销可恢复）</source>
        <translation>Passo excluído (Ctrl+Z / Desfazer o recupera)</translation>
    </message>
    <message>
        <source>新步骤</source>
        <translation>Novo passo</translation>
    </message>
    <message>
        <source>无法保存图片：%1</source>
        <translation>Não foi possível salvar a imagem: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>Não há imagem na área de transferência</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Escolher imagem</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Imagens (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>无法读取这张图片</source>
        <translation>Não é possível ler esta imagem</translation>
    </message>
    <message>
        <source>无法保存裁剪后的图片：%1</source>
        <translation>Não foi possível salvar a imagem recortada: %1</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容</source>
        <translation>Primeiro cubra com “Mosaico” o que deve ser ocultado no passo atual</translation>
    </message>
    <message>
        <source>所有步骤都已经有这些打码了</source>
        <translation>Todos os passos já estão ocultados nesses pontos</translation>
    </message>
    <message>
        <source>已把 %1 处打码应用到 %2 个步骤</source>
        <translation>%1 áreas ocultadas em %2 passos</translation>
    </message>
    <message>
        <source>封面</source>
        <translation>Capa</translation>
    </message>
    <message>
        <source>导出时加在第一页</source>
        <translation>Primeira página das exportações</translation>
    </message>
    <message>
        <source>封面：导出时放在第一页，右侧可以配置</source>
        <translation>Capa: primeira página das exportações, configurada à direita</translation>
    </message>
    <message>
        <source>导出时放在第一页，不占步骤序号</source>
        <translation>Primeira página das exportações; sem número de passo</translation>
    </message>
    <message>
        <source>导出时加一页封面</source>
        <translation>Adicionar uma capa às exportações</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>副标题</source>
        <translation>Subtítulo</translation>
    </message>
    <message>
        <source>例如：新员工入职操作手册</source>
        <translation>ex.: Manual de integração para novos funcionários</translation>
    </message>
    <message>
        <source>作者 / 部门</source>
        <translation>Autor / departamento</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>Opcional</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>例如：2026-10-21（留空用创建日期）</source>
        <translation>ex.: 2026-10-21 (vazio: data de criação)</translation>
    </message>
    <message>
        <source>强调色</source>
        <translation>Cor de destaque</translation>
    </message>
    <message>
        <source>徽标</source>
        <translation>Logotipo</translation>
    </message>
    <message>
        <source>选择徽标…</source>
        <translation>Escolher logotipo…</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>选择徽标</source>
        <translation>Escolher um logotipo</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Imagens (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>这个文件不是图片：%1</source>
        <translation>Este arquivo não é uma imagem: %1</translation>
    </message>
    <message>
        <source>无徽标</source>
        <translation>Sem logotipo</translation>
    </message>
    <message>
        <source>徽标没有保存：%1</source>
        <translation>O logotipo não foi salvo: %1</translation>
    </message>
    <message>
        <source>封面未启用 · 导出时不含这一页</source>
        <translation>Capa desativada · fica fora das exportações</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>Documento HTML…</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>Documento PDF…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Documento Word…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>Apresentação PowerPoint…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>Pacote SCORM 1.2…</translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation>JSON…</translation>
    </message>
    <message>
        <source>预览…</source>
        <translation>Visualizar…</translation>
    </message>
    <message>
        <source>没有可预览的步骤（全部被隐藏了）</source>
        <translation>Nenhum passo para visualizar (todos estão ocultos)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Falha na exportação</translation>
    </message>
    <message>
        <source>没有可导出的步骤（全部被隐藏了）</source>
        <translation>Nenhum passo para exportar (todos estão ocultos)</translation>
    </message>
    <message>
        <source>正在导出…</source>
        <translation>Exportando…</translation>
    </message>
    <message>
        <source>已导出：%1</source>
        <translation>Exportado: %1</translation>
    </message>
    <message>
        <source>已导入 %1 个步骤</source>
        <translation>Passos importados: %1</translation>
    </message>
    <message>
        <source>从其他指南导入…</source>
        <translation>Importar de outros guias…</translation>
    </message>
    <message>
        <source>共 %1 步</source>
        <translation>%1 passos</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepFormatBar</name>
    <message>
        <source>加粗</source>
        <translation>Negrito</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Itálico</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Tachado</translation>
    </message>
    <message>
        <source>无序列表</source>
        <translation>Lista com marcadores</translation>
    </message>
    <message>
        <source>有序列表</source>
        <translation>Lista numerada</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Inserir link</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Cor do texto</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Cor de fundo</translation>
    </message>
    <message>
        <source>清除格式</source>
        <translation>Limpar formatação</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepImportDialog</name>
    <message>
        <source>从其他指南导入步骤</source>
        <translation>Importar passos de outros guias</translation>
    </message>
    <message>
        <source>选择文件夹…</source>
        <translation>Escolher pasta…</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>Desmarcar tudo</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (%2 passos)</translation>
    </message>
    <message>
        <source>还没有其他的操作指南。可以点「选择文件夹…」指定一份。</source>
        <translation>Ainda não há outros guias. Clique em “Escolher pasta…” para indicar um.</translation>
    </message>
    <message>
        <source>读不出这份操作指南</source>
        <translation>Não é possível ler este guia</translation>
    </message>
    <message>
        <source>（无标题）</source>
        <translation>(sem título)</translation>
    </message>
    <message>
        <source>[提示块] </source>
        <translation>[Bloco de destaque] </translation>
    </message>
    <message>
        <source>[文字] </source>
        <translation>[Texto] </translation>
    </message>
    <message>
        <source>这个文件夹里没有操作指南（缺少 doc.json）</source>
        <translation>Esta pasta não contém nenhum guia (falta doc.json)</translation>
    </message>
    <message>
        <source>选择一份操作指南的文件夹</source>
        <translation>Escolha a pasta de um guia</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepListView</name>
    <message>
        <source>在文档中显示</source>
        <translation>Mostrar no documento</translation>
    </message>
    <message>
        <source>在文档中隐藏</source>
        <translation>Ocultar no documento</translation>
    </message>
    <message>
        <source>提升为顶层步骤</source>
        <translation>Tornar etapa principal</translation>
    </message>
    <message>
        <source>设为子步骤</source>
        <translation>Tornar subetapa</translation>
    </message>
    <message>
        <source>复制步骤</source>
        <translation>Duplicar etapa</translation>
    </message>
    <message>
        <source>在下方插入文字步骤</source>
        <translation>Inserir etapa de texto abaixo</translation>
    </message>
    <message>
        <source>普通文字步骤</source>
        <translation>Etapa de texto simples</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Dica</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>在下方插入提示块</source>
        <translation>Inserir bloco de destaque abaixo</translation>
    </message>
    <message>
        <source>块类型</source>
        <translation>Tipo de bloco</translation>
    </message>
    <message>
        <source>删除步骤</source>
        <translation>Excluir etapa</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepPreviewWindow</name>
    <message>
        <source>预览 - %1</source>
        <translation>Visualização - %1</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Visualização</translation>
    </message>
    <message>
        <source>返回编辑</source>
        <translation>Voltar à edição</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>Documento PDF…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Documento Word…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>Apresentação PowerPoint…</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>Documento HTML…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>Pacote SCORM 1.2…</translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation>JSON…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepRecordBar</name>
    <message>
        <source>已忽略 %1 次点击（拖拽 / 所选应用之外 / 暂停期间）</source>
        <translation>%1 cliques ignorados (arrastos / fora do aplicativo escolhido / em pausa)</translation>
    </message>
    <message>
        <source>丢弃已记录的 %1 个步骤？无法恢复。</source>
        <translation>Descartar os %1 passos registrados? Esta ação não pode ser desfeita.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>已暂停 · %1 步</source>
        <translation>Pausa · %1 passos</translation>
    </message>
    <message>
        <source>已记录 %1 步</source>
        <translation>Passos: %1</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Concluir</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarConfigDialog</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Concluir</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarLayoutEditor</name>
    <message>
        <source>按住工具拖动：在工具栏内松手 = 调整位置；拖进下方「待选工具」= 收起；拖回工具栏 = 显示。单击也可切换。收起的工具会放在截图工具栏末尾的展开箭头里。</source>
        <translation>Arraste uma ferramenta: solte-a dentro da barra para movê-la; arraste-a para “Ferramentas disponíveis” abaixo para recolhê-la; arraste-a de volta para mostrá-la. Um clique também alterna. As ferramentas recolhidas ficam atrás da seta de expansão no fim da barra de captura.</translation>
    </message>
    <message>
        <source>工具栏配置</source>
        <translation>Layout da barra de ferramentas</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restaurar padrões</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Barra de ferramentas</translation>
    </message>
    <message>
        <source>待选工具（拖到这里 = 收起）</source>
        <translation>Ferramentas disponíveis (solte aqui para recolher)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarWidget</name>
    <message>
        <source>形状</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>线条</source>
        <translation>Linha</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>Caneta</translation>
    </message>
    <message>
        <source>马克笔</source>
        <translation>Marca-texto</translation>
    </message>
    <message>
        <source>橡皮</source>
        <translation>Borracha</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaico</translation>
    </message>
    <message>
        <source>智能擦除</source>
        <translation>Retoque</translation>
    </message>
    <message>
        <source>聚光灯</source>
        <translation>Holofote</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Marca d&apos;água</translation>
    </message>
    <message>
        <source>放大镜</source>
        <translation>Lupa</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Gravar</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fixar</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Captura longa</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>配置工具栏</source>
        <translation>Configurar a barra de ferramentas</translation>
    </message>
    <message>
        <source>展开收起的工具</source>
        <translation>Mostrar ferramentas ocultas</translation>
    </message>
    <message>
        <source>收起工具</source>
        <translation>Recolher ferramentas</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoCanvas</name>
    <message>
        <source>加载中…</source>
        <translation>Carregando…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoEditWindow</name>
    <message>
        <source>背景</source>
        <translation>Fundo</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>光标</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Câmera</translation>
    </message>
    <message>
        <source>声音</source>
        <translation>Áudio</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Editor de vídeo</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Ocultar barra lateral</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Mostrar barra lateral</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>跟随视频的比例</source>
        <translation>Seguir a proporção do vídeo</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>导出为 MP4 视频…</source>
        <translation>Exportar como vídeo MP4…</translation>
    </message>
    <message>
        <source>导出为 GIF 动图…</source>
        <translation>Exportar como GIF animado…</translation>
    </message>
    <message>
        <source>导出并生成分享链接…</source>
        <translation>Exportar e criar um link de compartilhamento…</translation>
    </message>
    <message>
        <source>保存为 .kivrel 工程…</source>
        <translation>Salvar como projeto .kivrel…</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>分割</source>
        <translation>Dividir</translation>
    </message>
    <message>
        <source>删除片段</source>
        <translation>Excluir clipe</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>播放 / 暂停</source>
        <translation>Reproduzir / Pausar</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>Repetir reprodução</translation>
    </message>
    <message>
        <source>系统声音</source>
        <translation>Som do sistema</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microfone</translation>
    </message>
    <message>
        <source>缩小时间轴</source>
        <translation>Diminuir zoom da linha do tempo</translation>
    </message>
    <message>
        <source>放大时间轴</source>
        <translation>Aumentar zoom da linha do tempo</translation>
    </message>
    <message>
        <source>无法读取视频</source>
        <translation>Não é possível ler o vídeo</translation>
    </message>
    <message>
        <source>%1 × %2 · %3</source>
        <translation>%1 × %2 · %3</translation>
    </message>
    <message>
        <source>无法创建临时文件夹</source>
        <translation>Não é possível criar uma pasta temporária</translation>
    </message>
    <message>
        <source>保存录制工程</source>
        <translation>Salvar projeto de gravação</translation>
    </message>
    <message>
        <source>Kivrel 录制 (*.kivrel)</source>
        <translation>Gravação do Kivrel (*.kivrel)</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Falha ao salvar</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>作用于当前轨道</source>
        <translation>vale para a faixa atual</translation>
    </message>
    <message>
        <source>去掉分界（并进相邻片段）</source>
        <translation>Remover divisão (juntar ao bloco vizinho)</translation>
    </message>
    <message>
        <source>当前有叠加 / 缩放 / 背景 / 剪辑等需烧录的效果：高 = 按最高码率重编码，放大缩小也清晰；关掉这些效果则可原画直存（零损失 · 秒级）</source>
        <translation>Esta edição tem sobreposições, zoom, fundo ou cortes que precisam ser gravados no vídeo: “Alta” recodifica com a taxa de bits máxima e fica nítida no zoom; sem esses efeitos, o original pode ser mantido como está (sem perdas, em segundos)</translation>
    </message>
    <message>
        <source>无烧录效果：选「高」= 原画直存，与预览 / 源文件完全一致，零损失、秒级完成</source>
        <translation>Nada a gravar no vídeo: “Alta” mantém o original como está, idêntico à visualização e ao arquivo de origem, sem perdas e em segundos</translation>
    </message>
    <message>
        <source>低 · 省空间</source>
        <translation>Baixa · Economiza espaço</translation>
    </message>
    <message>
        <source>中 · 推荐</source>
        <translation>Média · Recomendada</translation>
    </message>
    <message>
        <source>高 · 超高清</source>
        <translation>Alta · Ultra HD</translation>
    </message>
    <message>
        <source>原画直存 · %1MB · 秒级</source>
        <translation>Original mantido · %1 MB · segundos</translation>
    </message>
    <message>
        <source>%1Mbps · %2MB · 约%3s</source>
        <translation>%1 Mbps · %2 MB · cerca de %3 s</translation>
    </message>
    <message>
        <source>系统声音与麦克风可以按时间段分别开关</source>
        <translation>Ligue ou desligue o som do sistema e o microfone em cada parte da gravação</translation>
    </message>
    <message>
        <source>这段录制里没有声音。录制时在面板里打开「系统声音」或「麦克风」，成片里就会带上对应的音轨。</source>
        <translation>Esta gravação não tem som. Ative “Som do sistema” ou “Microfone” no painel ao gravar e o vídeo terá essa faixa.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>片段 %1 / %2 · %3 – %4</source>
        <translation>Bloco %1 / %2 · %3 – %4</translation>
    </message>
    <message>
        <source>此片段有声音</source>
        <translation>Som neste bloco</translation>
    </message>
    <message>
        <source>在时间轴「%1」轨道上点「分割」，就能把它按时间段分别开关。</source>
        <translation>Clique em “Dividir” na faixa “%1” da linha do tempo para ligá-lo ou desligá-lo por partes.</translation>
    </message>
    <message>
        <source>选择摄像头视频</source>
        <translation>Escolher vídeo da câmera</translation>
    </message>
    <message>
        <source>视频 (*.mp4 *.mov *.m4v)</source>
        <translation>Vídeos (*.mp4 *.mov *.m4v)</translation>
    </message>
    <message>
        <source>无法读取这段视频</source>
        <translation>Não é possível ler este vídeo</translation>
    </message>
    <message>
        <source>把摄像头画面合成成画中画</source>
        <translation>Sobrepor a imagem da câmera ao vídeo</translation>
    </message>
    <message>
        <source>这段录制里没有摄像头画面。录制并编辑时在面板里打开「摄像头」，就会单独录下来；也可以现在选一段视频，合成成画中画。</source>
        <translation>Esta gravação não tem imagem da câmera. Ative “Câmera” no painel ao gravar para editar e ela será gravada separadamente; ou escolha agora um vídeo para sobrepor.</translation>
    </message>
    <message>
        <source>选择摄像头视频…</source>
        <translation>Escolher vídeo da câmera…</translation>
    </message>
    <message>
        <source>显示摄像头</source>
        <translation>Mostrar câmera</translation>
    </message>
    <message>
        <source>显示摄像头（总开关）</source>
        <translation>Mostrar câmera (geral)</translation>
    </message>
    <message>
        <source>想让摄像头在不同时间段有不同的位置：在时间轴「摄像头」轨道上点「分割」，再分别设置每一段。</source>
        <translation>Para posicionar a câmera de forma diferente ao longo do tempo, clique em “Dividir” na faixa “Câmera” da linha do tempo e ajuste cada bloco.</translation>
    </message>
    <message>
        <source>此片段显示摄像头</source>
        <translation>Câmera neste bloco</translation>
    </message>
    <message>
        <source>应用到所有片段</source>
        <translation>Aplicar a todos os blocos</translation>
    </message>
    <message>
        <source>形状</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Retângulo</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Arredondado</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Posição</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动摄像头。</source>
        <translation>Você também pode arrastar a câmera na visualização.</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>Mais opções</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>Espelhar</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>录制时的鼠标指针与点击效果</source>
        <translation>O ponteiro gravado e seus efeitos de clique</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录（用「录制并编辑」录制才会记录光标、点击和按键）。</source>
        <translation>Este vídeo não tem o mouse gravado (só “Gravar e editar” grava o ponteiro, os cliques e as teclas).</translation>
    </message>
    <message>
        <source>显示光标</source>
        <translation>Mostrar cursor</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Efeito de clique</translation>
    </message>
    <message>
        <source>显示轨迹</source>
        <translation>Mostrar rastro</translation>
    </message>
    <message>
        <source>静止时隐藏</source>
        <translation>Ocultar quando parado</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>行为</source>
        <translation>Comportamento</translation>
    </message>
    <message>
        <source>平滑</source>
        <translation>Suavização</translation>
    </message>
    <message>
        <source>点击弹跳</source>
        <translation>Pulo ao clicar</translation>
    </message>
    <message>
        <source>残影</source>
        <translation>Desfoque de movimento</translation>
    </message>
    <message>
        <source>边缘模糊</source>
        <translation>Desfoque das bordas</translation>
    </message>
    <message>
        <source>弹跳时长</source>
        <translation>Duração do pulo</translation>
    </message>
    <message>
        <source>点击颜色</source>
        <translation>Cor do clique</translation>
    </message>
    <message>
        <source>点击涟漪</source>
        <translation>Onda ao clicar</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>Espessura</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>把按下的快捷键显示在画面上</source>
        <translation>Mostrar no vídeo os atalhos pressionados</translation>
    </message>
    <message>
        <source>这段视频没有按键记录，这里的设置不会生效。画面里已有的按键是「快速录制」时直接录进去的，无法再调整；想在这里调整按键，请用「录制并编辑」录制（需要「输入监控」权限，并保持「按键效果」打开）。</source>
        <translation>Este vídeo não tem teclas gravadas, então estas configurações não têm efeito. As teclas já visíveis foram gravadas na imagem pela “Gravação rápida” e não podem ser alteradas; para ajustá-las aqui, grave com “Gravar e editar” (requer a permissão de “Monitoramento de entrada”, com “Teclas na tela” ativado).</translation>
    </message>
    <message>
        <source>显示按键</source>
        <translation>Mostrar teclas</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Inferior esquerdo</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>Centro inferior</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Inferior direito</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动按键。</source>
        <translation>Você também pode arrastar as teclas na visualização.</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Preenchido</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>自由位置</source>
        <translation>Posição livre</translation>
    </message>
    <message>
        <source>点击处自动放大，镜头跟随光标</source>
        <translation>Amplia onde você clica e segue o ponteiro</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录，没法自动分析。可以在时间轴「缩放」轨道上拖动，手动添加缩放段。</source>
        <translation>Este vídeo não tem o mouse gravado e não pode ser analisado. Arraste na faixa “Zoom” da linha do tempo para adicionar trechos manualmente.</translation>
    </message>
    <message>
        <source>智能缩放</source>
        <translation>Zoom inteligente</translation>
    </message>
    <message>
        <source>强度</source>
        <translation>Intensidade</translation>
    </message>
    <message>
        <source>轻</source>
        <translation>Leve</translation>
    </message>
    <message>
        <source>约 1.25 倍</source>
        <translation>Cerca de 1,25×</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Médio</translation>
    </message>
    <message>
        <source>约 1.5 倍</source>
        <translation>Cerca de 1,5×</translation>
    </message>
    <message>
        <source>强</source>
        <translation>Forte</translation>
    </message>
    <message>
        <source>约 2 倍</source>
        <translation>Cerca de 2×</translation>
    </message>
    <message>
        <source>重新分析</source>
        <translation>Analisar novamente</translation>
    </message>
    <message>
        <source>添加一段</source>
        <translation>Adicionar trecho</translation>
    </message>
    <message>
        <source>选中的缩放段</source>
        <translation>Trecho de zoom selecionado</translation>
    </message>
    <message>
        <source>%1 – %2（%3 秒）</source>
        <translation>%1 – %2 (%3 s)</translation>
    </message>
    <message>
        <source>倍数</source>
        <translation>Ampliação</translation>
    </message>
    <message>
        <source>在预览里拖动蓝色虚线框，可以调整放大的位置。</source>
        <translation>Arraste a moldura azul tracejada na visualização para mover a área ampliada.</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centralizar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>共 %1 段。点时间轴上的紫色块可以单独调整。</source>
        <translation>%1 trechos. Clique em um bloco roxo da linha do tempo para ajustá-lo separadamente.</translation>
    </message>
    <message>
        <source>聚焦时长</source>
        <translation>Duração do foco</translation>
    </message>
    <message>
        <source>清除全部缩放段</source>
        <translation>Limpar todos os trechos de zoom</translation>
    </message>
    <message>
        <source>请先加载视频</source>
        <translation>Carregue um vídeo primeiro</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的片段里</source>
        <translation>A agulha de reprodução está numa parte excluída (não há imagem aqui). Mova-a para o clipe que quer dividir</translation>
    </message>
    <message>
        <source>这一段太短了，不能再分</source>
        <translation>Este clipe é curto demais para dividir</translation>
    </message>
    <message>
        <source>播放头离片段边缘太近：两端各留 %1ms 以上才能分割</source>
        <translation>A agulha de reprodução está perto demais da borda do clipe: deixe mais de %1 ms de cada lado para dividir</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>开始导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>视频质量</source>
        <translation>Qualidade do vídeo</translation>
    </message>
    <message>
        <source>不能导出到正在编辑的录像文件上：%1</source>
        <translation>Não é possível exportar sobre a gravação que está sendo editada: %1</translation>
    </message>
    <message>
        <source>导出 GIF</source>
        <translation>Exportar GIF</translation>
    </message>
    <message>
        <source>导出视频</source>
        <translation>Exportar vídeo</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>GIF animado (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>Vídeo MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Falha na exportação</translation>
    </message>
    <message>
        <source>正在导出…（Esc 取消）</source>
        <translation>Exportando… (Esc para cancelar)</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Oculto</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <source>这段录制里没有这条轨道</source>
        <translation>Esta gravação não tem esta faixa</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的位置</source>
        <translation>A agulha de reprodução está numa parte excluída (não há imagem aqui). Mova-a para onde quer dividir</translation>
    </message>
    <message>
        <source>播放头离分界太近：两端各留 %1ms 以上才能分割</source>
        <translation>A agulha de reprodução está perto demais de um limite: deixe mais de %1 ms de cada lado para dividir</translation>
    </message>
    <message>
        <source>工程里的剪辑无法读取</source>
        <translation>Não foi possível ler as edições deste projeto</translation>
    </message>
    <message>
        <source>输出尺寸</source>
        <translation>Tamanho de saída</translation>
    </message>
    <message>
        <source>%1 × %2 · 录像 %3%</source>
        <translation>%1 × %2 · gravação a %3%</translation>
    </message>
    <message>
        <source>背景照片无法写入工程</source>
        <translation>Não foi possível gravar a foto de fundo no projeto</translation>
    </message>
    <message>
        <source>工程里的背景照片无法读取，已换用默认背景</source>
        <translation>Não é possível ler a foto de fundo do projeto; o fundo padrão é usado</translation>
    </message>
    <message>
        <source>找不到背景照片“%1”，已换用默认背景</source>
        <translation>Foto de fundo “%1” não encontrada; o fundo padrão é usado</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoTimeline</name>
    <message>
        <source>视频</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>在此处拖动添加缩放段，或在左侧「缩放」里自动分析</source>
        <translation>Arraste aqui para adicionar um trecho de zoom ou analise automaticamente em “Zoom” à esquerda</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::WelcomeWindow</name>
    <message>
        <source>随时截图</source>
        <translation>Capture a qualquer momento</translation>
    </message>
    <message>
        <source>按下快捷键，截取屏幕任意区域</source>
        <translation>Pressione o atalho e capture qualquer parte da tela</translation>
    </message>
    <message>
        <source>丰富标注</source>
        <translation>Anotações completas</translation>
    </message>
    <message>
        <source>矩形 · 箭头 · 画笔 · 文字 · 马赛克 · 序号 · 聚光灯 · 放大镜 · 水印</source>
        <translation>Retângulo · Seta · Caneta · Texto · Mosaico · Número · Holofote · Lupa · Marca d&apos;água</translation>
    </message>
    <message>
        <source>贴图到桌面</source>
        <translation>Fixar na área de trabalho</translation>
    </message>
    <message>
        <source>把截图钉在屏幕上，对照查看</source>
        <translation>Fixe uma captura na tela para comparar</translation>
    </message>
    <message>
        <source>历史回溯</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>随时翻回之前的截图</source>
        <translation>Volte às capturas anteriores a qualquer momento</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Captura com rolagem</translation>
    </message>
    <message>
        <source>滚动截屏，自动拼成一张长图</source>
        <translation>Role durante a captura e tudo vira uma só imagem longa</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>Gravação de tela</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后重启 Kivrel 生效</source>
        <translation>Necessária para capturar e gravar; vale após reiniciar</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>requer uma sessão X11</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Acessibilidade</translation>
    </message>
    <message>
        <source>截图时识别窗口里的按钮 / 输入框</source>
        <translation>Detecta botões / campos nas janelas durante a captura</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>requer o serviço de acessibilidade da área de trabalho (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Monitor de entrada</translation>
    </message>
    <message>
        <source>录屏时显示点击和按键效果</source>
        <translation>Mostra cliques e teclas nas gravações</translation>
    </message>
    <message>
        <source>欢迎使用 Kivrel</source>
        <translation>Boas-vindas ao Kivrel</translation>
    </message>
    <message>
        <source>极速桌面截屏工具</source>
        <translation>Captura de tela ultrarrápida</translation>
    </message>
    <message>
        <source>开始使用</source>
        <translation>Começar</translation>
    </message>
    <message>
        <source>Kivrel 常驻在系统托盘，点击图标即可截图</source>
        <translation>O Kivrel fica na bandeja do sistema: clique no ícone para fazer uma captura</translation>
    </message>
    <message>
        <source>操作手册</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Captura de tela</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fixar</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Próxima</translation>
    </message>
    <message>
        <source>开启权限，Kivrel 才能正常工作</source>
        <translation>Ative estas permissões para o Kivrel funcionar</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Ativar</translation>
    </message>
    <message>
        <source>麦克风、摄像头：在录屏面板里点开启时，才会询问。</source>
        <translation>Microfone e câmera: só são pedidos quando você os ativa no painel de gravação.</translation>
    </message>
    <message>
        <source>✓ 已授权</source>
        <translation>✓ Concedida</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>Não é possível abrir a página</translation>
    </message>
    <message>
        <source>这里没有系统托盘：Kivrel 的菜单在名为 Kivrel 的小窗口里；关掉后，再次运行 kivrel 即可打开。</source>
        <translation>Não há bandeja do sistema aqui: o menu do Kivrel fica na pequena janela chamada Kivrel. Depois de fechá-la, execute kivrel de novo para abri-la.</translation>
    </message>
    <message>
        <source>录屏 / GIF</source>
        <translation>Gravação / GIF</translation>
    </message>
    <message>
        <source>录制屏幕任意区域，一键导出</source>
        <translation>Grave qualquer área da tela e exporte com um clique</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Edição de imagens</translation>
    </message>
    <message>
        <source>智能擦除 · 丰富背景 · 图片拼接</source>
        <translation>Retoque · Fundos · Juntar imagens</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Edição de vídeo</translation>
    </message>
    <message>
        <source>背景 · 光标 · 摄像头 · 按键显示 · 自定义缩放</source>
        <translation>Fundo · Cursor · Câmera · Teclas pressionadas · Zoom personalizado</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>依次应用 system / zh / en，打印 app 与 Qt 自带翻译的结果后退出（诊断用）。</source>
        <translation>Aplica system / zh / en em sequência, mostra o resultado das traduções do aplicativo e do Qt e sai (para diagnóstico).</translation>
    </message>
    <message>
        <source>启动后直接打开设置窗口。</source>
        <translation>Abrir a janela de configurações depois de iniciar.</translation>
    </message>
    <message>
        <source>启动后直接打开截图历史页。</source>
        <translation>Abrir o histórico de capturas depois de iniciar.</translation>
    </message>
    <message>
        <source>启动后立即发起一次截图。</source>
        <translation>Fazer uma captura de tela logo depois de iniciar.</translation>
    </message>
    <message>
        <source>用指定语言（system / zh / en）跑这次会话，**不写回设置**（自检、界面目视检查用）。</source>
        <translation>Executar esta sessão no idioma indicado (system, zh, en, …) sem salvá-lo nas configurações.</translation>
    </message>
    <message>
        <source>Kivrel 截图 / 标注 / 贴图工具</source>
        <translation>Kivrel: ferramenta de captura de tela, anotação e imagens fixadas</translation>
    </message>
    <message>
        <source>要打开的 .kivrel 录制文件。</source>
        <translation>Uma gravação .kivrel para abrir.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：没有设置 DISPLAY。</source>
        <translation>O Kivrel precisa de uma sessão de desktop X11: DISPLAY não está definido.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：连不上显示服务器 %1。</source>
        <translation>O Kivrel precisa de uma sessão de desktop X11: não é possível conectar ao display %1.</translation>
    </message>
    <message>
        <source>在终端和日志里也显示调试信息（含耗时）。</source>
        <translation>Mostrar também as mensagens de depuração (com tempos) no terminal e no registro.</translation>
    </message>
    <message>
        <source>Kivrel %1 启动（日志：%2）</source>
        <translation>Kivrel %1 iniciado (registro: %2)</translation>
    </message>
    <message>
        <source>已有一个 Kivrel 在运行：已转交启动请求，本进程退出</source>
        <translation>O Kivrel já está em execução: a solicitação foi repassada a ele e este processo será encerrado</translation>
    </message>
</context>
</TS>
